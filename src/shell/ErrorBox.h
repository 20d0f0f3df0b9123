// The error box that every window uses for failures ("错误") and input hints ("提示"),
// through one replaceable hook so that tests read message and caption instead of a modal box.
#pragma once

#include <QString>
#include <functional>

using TErrorHook = std::function<void(const QString& message, const QString& caption)>;

// A modal message box with the message, the caption, one OK button and the error icon.
void ShowError(const QString& message, const QString& caption);

// Replaces what ShowError does; an empty hook restores the message box. Returns the old hook.
TErrorHook SetErrorHook(TErrorHook hook);

// The application-wide handler for an error that escaped an event or a response handler:
// its text, closed by a full stop, in an error box captioned with the application title.
void ShowUncaughtError(const char* what);
