#pragma once
// Names, version and contact addresses of Suplent, kept in one place.
#include "settings/programversion.h"

#include <QString>

namespace appinfo {

inline QString versionText() { return ProgramVersion(); }
// Title of the application and design caption of the main window.
inline QString applicationTitle() { return QStringLiteral("Приложение к диплому"); }
inline QString designCaption() { return QStringLiteral("Приложение к диплому"); }
// " (v5.0.2.373)", appended to both at start-up.
inline QString versionSuffix() { return QStringLiteral(" (v") + versionText() + QLatin1Char(')'); }

// The maker's addresses shown in the About window.
inline QString makerEmail() { return QStringLiteral("suplent@example.org"); }
inline QString makerSite() { return QStringLiteral("https://suplent.example.org/"); }
// The licence of the code (GPL-3.0-or-later; the full text is LICENSE in the source).
inline QString licenseUrl() { return QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"); }

// File names beside the program.
inline QString settingsFileName() { return QStringLiteral("Sup.ini"); }
inline QString converterFileName() { return QStringLiteral("SupConv"); }

} // namespace appinfo
