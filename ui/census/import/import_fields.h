#pragma once

// The fields a sheet's columns can go to, and the guess of which column holds which.

#include <QString>
#include <QStringList>
#include <vector>

#include "census/import/sheet.h"
#include "foundation/record_spec.h"

namespace korindala::census {

struct ImportField {
  // ResidentFullName: one column holding the name and the first names ("RAKOTO Jean Claude"),
  // parted at the import (see split_full_name).
  enum class Record { HouseholdKey, ResidentFullName, Household, Resident };
  Record record = Record::Resident;
  QString column;                          // the stored column; '' for the household key
  const foundation::FieldSpec* spec = nullptr;  // its field table entry; null for the key and the full name
  QString label;                           // as the mapping offers it: "Ménage — Adresse complète"
};

// The household key (the sheet's own household number: rows that share it are one household,
// and it is kept in the household's notes), then every stored field of the household's and
// the resident's field tables but the household reference and the photo.
const std::vector<ImportField>& import_fields();
// The index of a field in import_fields(), -1 when there is none.
int import_field_index(ImportField::Record record, const QString& column = QString());
inline int household_key_field() { return import_field_index(ImportField::Record::HouseholdKey); }
inline int full_name_field() { return import_field_index(ImportField::Record::ResidentFullName); }

// A name typed with the first names in one cell, parted as registers write it: the leading
// words in capitals are the name ("RAKOTO ANDRIA Jean Claude" → "RAKOTO ANDRIA", "Jean Claude");
// when no word or every word is in capitals, the first word is the name.
struct FullName {
  QString last_name;
  QString first_names;
};
FullName split_full_name(const QString& text);

// Per column of the sheet, the index of its field in import_fields(), -1 when it is not
// imported. A field goes to one column at most.
using ColumnMapping = std::vector<int>;

// A header as it is compared: accents, case and punctuation aside, "(e)" and "(s)" endings
// dropped, "N°", "No", "Num" and "Numéro" alike, small words (de, du, la…) left out:
// "N° de ménage" and "numero menage" compare alike.
QString header_key(const QString& header);
// The field a header names, -1 when none: the field tables' labels and short labels, and the
// usual headers of registers ("Prénom(s)", "Né(e) le", "CIN", "N° ménage", "Lien avec le chef"
// and a few Malagasy ones such as "Anarana").
int guess_field(const QString& header);
// One field per header, each to its first column.
ColumnMapping guess_mapping(const QStringList& headers);
// The header row among the first rows: the one that names the most fields (0 when none does).
int guess_header_row(const Sheet& sheet);

}  // namespace korindala::census
