// A command button keeps a count in its integer tag and its normal caption in its hint
// text; both are stored as properties of the button, and the hint is never a tool tip.
#pragma once

#include <QString>

class QAbstractButton;

int ButtonTag(const QAbstractButton* button);
void SetButtonTag(QAbstractButton* button, int tag);
QString ButtonHint(const QAbstractButton* button);
void SetButtonHint(QAbstractButton* button, const QString& hint);
