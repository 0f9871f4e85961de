#pragma once

#include <QMap>
#include <QString>
#include <utility>
#include <vector>

namespace korindala::foundation {

// Every row of `settings` as key → text; a NULL value reads as ''.
using SettingsMap = QMap<QString, QString>;

// The settings start-up inserts when missing, in insertion order; `fiscal_year` is `year`.
std::vector<std::pair<QString, QString>> seeded_settings(const QString& year);

SettingsMap load_settings();
// Writes every key of the map in one transaction (all or none); keys are never deleted.
// Throws CoreError.
void save_settings(const SettingsMap& settings);

// The value under `key`, or `fallback` when missing or empty.
QString setting_or(const SettingsMap& settings, const QString& key, const QString& fallback);

}  // namespace korindala::foundation
