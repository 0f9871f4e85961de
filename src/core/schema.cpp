/*
 * Holds the SQL text and the column list that define the database layout; nothing is executed
 * here. IF NOT EXISTS makes the scripts repeatable but leaves an existing table's columns alone,
 * so a column added to a table already in use belongs both in its CREATE TABLE and in
 * kColumnMigrations. Deleting a household or resident empties the references to it, where foreign
 * keys are enforced, and keeps the dependent rows. UNIQUE(document_year, sequence_no) allows
 * number 1 in both 2024 and 2025, but not twice in 2024. The date(...) indexes help only queries
 * that use the same expression.
 */
#include "core/schema.h"

namespace korindala::core {

// Nineteen tables, then fifteen indexes; each statement commits on its own.
const char* const kSchemaScript = R"SQL(
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS app_meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT NOT NULL UNIQUE,
  full_name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  role TEXT NOT NULL DEFAULT 'AGENT',
  active INTEGER NOT NULL DEFAULT 1,
  must_change_password INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  last_login_at TEXT
);
CREATE TABLE IF NOT EXISTS audit_logs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
  action TEXT NOT NULL,
  entity TEXT NOT NULL,
  entity_id TEXT,
  details TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  record_id INTEGER,
  record_hash TEXT,
  record_json TEXT,
  chain_hash TEXT
);
CREATE TABLE IF NOT EXISTS households (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT NOT NULL UNIQUE,
  sector TEXT,
  address TEXT NOT NULL DEFAULT '',
  lot TEXT,
  locality TEXT,
  registration_date TEXT,
  housing_type TEXT,
  tenure_status TEXT,
  wall_material TEXT,
  roof_material TEXT,
  floor_material TEXT,
  rooms_count INTEGER,
  water_source TEXT,
  sanitation TEXT,
  electricity TEXT,
  cooking_energy TEXT,
  waste_disposal TEXT,
  agricultural_household TEXT,
  land_area REAL,
  cattle_count INTEGER,
  poultry_count INTEGER,
  vulnerable TEXT,
  vulnerability_reason TEXT,
  gps_lat TEXT,
  gps_lng TEXT,
  notes TEXT,
  active INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS residents (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  household_id INTEGER REFERENCES households(id) ON DELETE SET NULL,
  code TEXT NOT NULL UNIQUE,
  last_name TEXT NOT NULL DEFAULT '',
  first_names TEXT NOT NULL DEFAULT '',
  sex TEXT,
  birth_date TEXT,
  birth_place TEXT,
  relation_to_head TEXT,
  marital_status TEXT,
  nationality TEXT,
  father_name TEXT,
  mother_name TEXT,
  cin_number TEXT,
  cin_issue_date TEXT,
  cin_issue_place TEXT,
  birth_certificate_number TEXT,
  profession TEXT,
  employment_status TEXT,
  education_level TEXT,
  school_attendance TEXT,
  literacy TEXT,
  disability TEXT,
  disability_details TEXT,
  chronic_condition TEXT,
  phone TEXT,
  email TEXT,
  voter_registered TEXT,
  voter_card_number TEXT,
  military_status TEXT,
  residence_since TEXT,
  status TEXT NOT NULL DEFAULT 'ACTIF',
  photo TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS movements (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  resident_id INTEGER REFERENCES residents(id) ON DELETE SET NULL,
  household_id INTEGER REFERENCES households(id) ON DELETE SET NULL,
  movement_type TEXT NOT NULL,
  movement_date TEXT,
  origin TEXT,
  destination TEXT,
  reason TEXT,
  reference TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS census_campaigns (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  start_date TEXT,
  end_date TEXT,
  status TEXT,
  enumerator TEXT,
  objective TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS document_templates (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  category TEXT,
  body TEXT NOT NULL,
  fee REAL NOT NULL DEFAULT 0,
  validity_days INTEGER NOT NULL DEFAULT 0,
  header_mode TEXT NOT NULL DEFAULT 'AUTO',
  header_left TEXT,
  header_center TEXT,
  header_right TEXT,
  active INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS documents (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  document_number TEXT NOT NULL UNIQUE,
  sequence_no INTEGER NOT NULL,
  document_year TEXT NOT NULL,
  template_id INTEGER NOT NULL REFERENCES document_templates(id),
  resident_id INTEGER REFERENCES residents(id) ON DELETE SET NULL,
  household_id INTEGER REFERENCES households(id) ON DELETE SET NULL,
  issue_date TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'DELIVRE',
  fee REAL NOT NULL DEFAULT 0,
  extras_json TEXT,
  body_snapshot TEXT,
  file_path TEXT,
  issued_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE(document_year, sequence_no)
);
CREATE TABLE IF NOT EXISTS aid_programs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  provider TEXT,
  start_date TEXT,
  end_date TEXT,
  aid_type TEXT,
  amount REAL,
  description TEXT,
  status TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS aid_beneficiaries (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  program_id INTEGER NOT NULL REFERENCES aid_programs(id) ON DELETE CASCADE,
  resident_id INTEGER REFERENCES residents(id) ON DELETE SET NULL,
  household_id INTEGER REFERENCES households(id) ON DELETE SET NULL,
  benefit_date TEXT,
  quantity TEXT,
  amount REAL,
  reference TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS meetings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  meeting_type TEXT,
  title TEXT NOT NULL,
  meeting_date TEXT,
  start_time TEXT,
  location TEXT,
  convocation_date TEXT,
  agenda TEXT,
  attendees_count INTEGER,
  eligible_count INTEGER,
  quorum_status TEXT,
  minutes TEXT,
  decisions TEXT,
  president TEXT,
  secretary TEXT,
  status TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS agenda_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  title TEXT NOT NULL,
  event_date TEXT NOT NULL,
  event_time TEXT NOT NULL,
  location TEXT,
  description TEXT,
  next_reminder_at TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'ACTIF',
  created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS incidents (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  incident_date TEXT,
  incident_time TEXT,
  category TEXT,
  severity TEXT,
  location TEXT,
  persons_involved TEXT,
  description TEXT NOT NULL,
  actions_taken TEXT,
  authority_notified TEXT,
  reference TEXT,
  status TEXT,
  confidentiality TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS infrastructures (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  category TEXT,
  location TEXT,
  owner TEXT,
  condition_status TEXT,
  capacity TEXT,
  construction_year TEXT,
  water_access TEXT,
  electricity_access TEXT,
  manager TEXT,
  phone TEXT,
  needs TEXT,
  last_inspection_date TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS service_catalog (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT NOT NULL UNIQUE,
  service_type TEXT NOT NULL DEFAULT 'AUTRE_SERVICE',
  template_id INTEGER REFERENCES document_templates(id) ON DELETE SET NULL,
  name TEXT NOT NULL,
  category TEXT,
  price REAL NOT NULL DEFAULT 0,
  active INTEGER NOT NULL DEFAULT 1,
  show_in_flash INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS cash_entries (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  entry_type TEXT NOT NULL,
  entry_date TEXT NOT NULL,
  category TEXT,
  label TEXT NOT NULL,
  amount REAL NOT NULL DEFAULT 0,
  payer_name TEXT,
  payer_address TEXT,
  payment_method TEXT,
  reference TEXT,
  payment_date TEXT,
  receipt_number TEXT,
  document_number TEXT,
  document_id INTEGER REFERENCES documents(id) ON DELETE SET NULL,
  items_json TEXT,
  notes TEXT,
  created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cancels_entry_id INTEGER REFERENCES cash_entries(id)
);
CREATE TABLE IF NOT EXISTS cash_closings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  closing_date TEXT NOT NULL UNIQUE,
  entry_count INTEGER NOT NULL DEFAULT 0,
  receipts_total REAL NOT NULL DEFAULT 0,
  expenses_total REAL NOT NULL DEFAULT 0,
  balance REAL NOT NULL DEFAULT 0,
  by_service_json TEXT,
  by_method_json TEXT,
  first_receipt TEXT,
  last_receipt TEXT,
  gaps_json TEXT,
  deleted_json TEXT,
  entries_digest TEXT NOT NULL,
  cashier_id INTEGER,
  cashier_name TEXT,
  closed_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  journal_id INTEGER,
  seal TEXT
);

CREATE INDEX IF NOT EXISTS idx_residents_household ON residents(household_id);
CREATE INDEX IF NOT EXISTS idx_residents_name ON residents(last_name, first_names);
CREATE INDEX IF NOT EXISTS idx_residents_status ON residents(status);
CREATE INDEX IF NOT EXISTS idx_households_sector ON households(sector);
CREATE INDEX IF NOT EXISTS idx_movements_date ON movements(movement_date);
CREATE INDEX IF NOT EXISTS idx_documents_date ON documents(issue_date);
CREATE INDEX IF NOT EXISTS idx_documents_resident ON documents(resident_id);
CREATE INDEX IF NOT EXISTS idx_aid_benefit_date ON aid_beneficiaries(benefit_date);
CREATE INDEX IF NOT EXISTS idx_agenda_reminder ON agenda_events(status,next_reminder_at);
CREATE INDEX IF NOT EXISTS idx_agenda_event_date ON agenda_events(event_date,event_time);
CREATE INDEX IF NOT EXISTS idx_incidents_date ON incidents(incident_date);
CREATE INDEX IF NOT EXISTS idx_service_catalog_type ON service_catalog(service_type, active);
CREATE INDEX IF NOT EXISTS idx_cash_date ON cash_entries(entry_date);
CREATE INDEX IF NOT EXISTS idx_audit_date ON audit_logs(created_at);
CREATE INDEX IF NOT EXISTS idx_audit_deletions ON audit_logs(entity) WHERE action='SUPPRESSION';

)SQL";

// Indexes on columns that older registers gain only by the column migrations: created after them.
// The days records were added, counted per census campaign without reading the rows (a
// resident's stamp lies after the photo, whose pages a table scan would read through).
const char* const kLateIndexScript = R"SQL(
CREATE INDEX IF NOT EXISTS idx_residents_created_day ON residents(date(created_at));
CREATE INDEX IF NOT EXISTS idx_households_registered_day ON households(date(registration_date));
)SQL";

// Each row gives a table, a column and the declaration that kSchemaScript uses for it; keep the
// two texts equal. SQLite's ADD COLUMN accepts NOT NULL only with a non-null default, hence 'AUTO'
// on header_mode, and refuses UNIQUE or PRIMARY KEY columns. Added columns go last: header_mode
// precedes active in a new table but follows updated_at in one extended this way, so queries
// should name columns, not count positions. The size must follow the list: a thirteenth row under
// 12 does not compile, while a larger size leaves empty entries at the end.
const std::array<ColumnMigration, 12> kColumnMigrations = {{
    {"cash_entries", "payer_address", "TEXT"},
    {"cash_entries", "payment_date", "TEXT"},
    {"cash_entries", "items_json", "TEXT"},
    {"document_templates", "header_mode", "TEXT NOT NULL DEFAULT 'AUTO'"},
    {"document_templates", "header_left", "TEXT"},
    {"document_templates", "header_center", "TEXT"},
    {"document_templates", "header_right", "TEXT"},
    // Level 2: the journal's chain and the records it seals; counter-entries.
    {"audit_logs", "record_id", "INTEGER"},
    {"audit_logs", "record_hash", "TEXT"},
    {"audit_logs", "record_json", "TEXT"},
    {"audit_logs", "chain_hash", "TEXT"},
    {"cash_entries", "cancels_entry_id", "INTEGER REFERENCES cash_entries(id)"},
}};

}  // namespace korindala::core
