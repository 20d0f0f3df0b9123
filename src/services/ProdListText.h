// The texts of the category responses, composed from their fields without a window.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

// Log text of response 10; empty when its result is not "1" (a failed creation is silent).
QString ComposeNewProdText(std::string_view fields);

struct TProdListText {
    QString Log;       // the list as the activity log shows it
    QStringList Items; // "number.name" for each category, as the combo boxes hold them
};

// The 0xFE-separated category entries of response 13. Blank entries are skipped and take no
// number; malformed ones are read leniently, never refused.
TProdListText ComposeProdList(std::string_view entries);
