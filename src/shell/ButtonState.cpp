/*
 * Keeps a button's count and caption as Qt dynamic properties under two fixed names, so any
 * QAbstractButton carries them without a subclass.
 */
#include "ButtonState.h"

#include <QAbstractButton>
#include <QVariant>

namespace {
constexpr const char* TagProperty = "wbTag";
constexpr const char* HintProperty = "wbHint";
} // namespace

int ButtonTag(const QAbstractButton* button) {
    // A button never given a tag has no such property, and toInt turns the invalid value into 0.
    return button->property(TagProperty).toInt();
}

void SetButtonTag(QAbstractButton* button, int tag) {
    button->setProperty(TagProperty, tag);
}

QString ButtonHint(const QAbstractButton* button) {
    return button->property(HintProperty).toString();
}

void SetButtonHint(QAbstractButton* button, const QString& hint) {
    button->setProperty(HintProperty, hint);
}
