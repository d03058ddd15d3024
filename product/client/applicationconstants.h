// The names the application goes by and the compiled-in files start-up reads.
// The organization and application names also decide where Qt keeps the
// persisted settings.
#pragma once

#include <QString>

namespace application {

inline const QString ApplicationName = QStringLiteral("BrindlexClient");
inline const QString ApplicationVersion = QStringLiteral("1.0.0");
inline const QString OrganizationName = QStringLiteral("Brindlex");
inline const QString OrganizationDomain = QStringLiteral("brindlex.example");
inline const QString TranslationFile = QStringLiteral(":build/client_en.qm");
inline const QString TimeZoneTable = QStringLiteral(":resources/resource.tmz");
inline const QString SpellCheckDictionary = QStringLiteral(":resources/resource.dic");
inline const QString SpellCheckAffixFile = QStringLiteral(":resources/resource.aff");

} // namespace application
