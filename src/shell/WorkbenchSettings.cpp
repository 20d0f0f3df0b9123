/*
 * Locates the login settings file and reads and writes it with QSettings in INI format. The path
 * is the override when set. Otherwise it is the file beside the program when that file, or its
 * folder if the file is absent, is writable; failing that, the same file name under workbench/ in
 * the generic config folder. On both reading and writing, the key is converted to GBK and passed
 * through the seal functions.
 */
#include "WorkbenchSettings.h"

#include "KeySeal.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString UserKey = QStringLiteral("main/user");
const QString PassKey = QStringLiteral("main/pass");
const QString SaveKey = QStringLiteral("main/save");

bool CanWriteBeside(const QFileInfo& program, const QString& iniPath) {
    const QFileInfo ini(iniPath);
    if (ini.exists()) {
        return ini.isWritable();
    }
    return QFileInfo(program.absolutePath()).isWritable();
}

} // namespace

QString IniPathBeside(const QString& programPath) {
    const QFileInfo program(programPath);
    const QString name = program.fileName();
    // Only a dot after the first character starts an extension: app.exe and app give app.ini,
    // while .cfg gives .cfg.ini.
    const qsizetype dot = name.lastIndexOf(u'.');
    return QDir(program.path())
        .filePath((dot > 0 ? name.left(dot) : name) + QStringLiteral(".ini"));
}

QString& SettingsPathOverride() {
    static QString path;
    return path;
}

QString WorkbenchIniPath() {
    if (!SettingsPathOverride().isEmpty()) {
        return SettingsPathOverride();
    }
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString beside = IniPathBeside(program.absoluteFilePath());
    if (CanWriteBeside(program, beside)) {
        return beside;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("workbench/") + QFileInfo(beside).fileName());
}

TLoginSettings ReadLoginSettings(const QString& path) {
    const QSettings ini(path, QSettings::IniFormat);
    TLoginSettings settings;
    settings.User = ini.value(UserKey).toString();
    const std::string pass = ToGbk(ini.value(PassKey).toString());
    const auto key = UnsealKey(pass, DefaultSealKeyPath());
    // When unsealing fails, the stored text itself becomes the key.
    settings.Key = FromGbk(key ? *key : pass);
    bool isNumber = false;
    // Only a nonzero integer counts: "1" or " 2 " gives true, while a missing value or "yes" gives
    // false.
    const qlonglong save = ini.value(SaveKey).toString().trimmed().toLongLong(&isNumber);
    settings.Save = isNumber && save != 0;
    return settings;
}

void WriteLoginSettings(const QString& path, const TLoginSettings& settings) {
    QString pass;
    if (settings.Save && !settings.Key.isEmpty()) {
        // A key that cannot be sealed is not remembered rather than stored in plain text.
        if (const auto sealed = SealKey(ToGbk(settings.Key), DefaultSealKeyPath())) {
            pass = QString::fromStdString(*sealed);
        }
    }
    // The folder is created first, which the config-folder fallback may need.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(UserKey, settings.Save ? settings.User : QString());
    ini.setValue(PassKey, pass);
    ini.setValue(SaveKey, settings.Save ? 1 : 0);
    ini.sync();
}
