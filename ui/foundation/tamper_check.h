#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace korindala::foundation {

inline const QString kTamperCheckTitle = QStringLiteral("Vérifier l’intégrité de la caisse et du journal");

// What anyone holding the file can do, and what proves a rewrite: shown with every result.
inline const QString kTamperCheckExplanation = QStringLiteral(
    "Cette vérification recalcule l’empreinte de chaque ligne du journal, de chaque écriture de caisse et de chaque "
    "clôture : elle montre ce qui a été modifié, supprimé ou ajouté sans passer par Korindala. Mais toute personne "
    "qui détient le fichier de la base peut aussi recalculer toutes les empreintes après l’avoir réécrit. Ce qui "
    "prouve une réécriture, c’est le sceau imprimé sur le procès-verbal de clôture rangé dans le classeur du "
    "bureau : comparez-le avec le sceau que la caisse affiche pour ce jour.");

// The outcome of the three checks, as texts ready to show.
struct TamperReport {
  // The first journal row changed, deleted or inserted behind the application's back (at most one).
  QStringList journal;
  // Every cash entry whose content no longer matches the hash of its latest journal row (or
  // that the journal does not know, or that left without a deletion).
  QStringList entries;
  // Every closing whose seal, totals or entries no longer match.
  QStringList closings;
  // Each closing's day and printed seal, to compare with the papers in the binder.
  std::vector<std::pair<QString, QString>> seals;

  int journal_rows = 0;
  int entry_count = 0;
  int closing_count = 0;
  // Entries written before the journal carried hashes: only their day's closing seals them.
  int unsealed_entries = 0;

  bool intact() const { return journal.isEmpty() && entries.isEmpty() && closings.isEmpty(); }
  // One sentence: intact, or how many findings.
  QString summary() const;
  // The summary, the findings, then the explanation: the whole result, line by line.
  QStringList lines() const;
};

// Walks the journal's chain, recomputes the content hash of every cash entry and closing, and
// compares. Reads only (through the core; fit for a worker thread). Amounts are written with
// `currency`. Throws CoreError.
TamperReport verify_tamper_evidence(const QString& currency = QStringLiteral("Ar"));

// A seal (a journal row's chain_hash) as papers print it: its first 16 characters in capitals,
// in groups of 4 ("3F9A 0C12 77BE D401").
QString printed_seal(const QString& seal);

}  // namespace korindala::foundation
