#pragma once

// The cash book's coded values, category lists, field tables and messages, shared by its store
// and its screen.

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "foundation/core_client.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::documents::cash {

// What a write of the cash screen gives back.
struct Outcome {
  bool stored = false;  // something was written (the screen reloads)
  QString message;      // for the message area: the refusal, the error or the confirmation
  qint64 id = 0;        // the entry or card written
  QString receipt_number;
  foundation::Row receipt;  // the entry to print, as stored; invalid when there is none
  bool unread = false;      // stored, but the entry could not be read back for its receipt
};

inline const QString kRecette = QStringLiteral("RECETTE");
inline const QString kRecetteParticuliere = QStringLiteral("RECETTE_PARTICULIERE");
inline const QString kDepense = QStringLiteral("DEPENSE");
inline const QString kPapier = QStringLiteral("PAPIER_ADMINISTRATIF");
inline const QString kAutreService = QStringLiteral("AUTRE_SERVICE");
inline const QString kCash = QStringLiteral("Espèces");
inline const QString kMobileMoney = QStringLiteral("Mobile Money");
inline const QString kQuickSaleCategory = QStringLiteral("Édition reçu");
inline const QString kQuickSaleNotes = QStringLiteral("Encaissement depuis ÉDITION REÇU");
inline const QString kOtherServices = QStringLiteral("Autres services");
inline const QString kAllCategories = QStringLiteral("Toutes les catégories");

// Entry types as the history lists them ("DEPENSE" red, receipts green)…
const foundation::Vocabulary& entry_types();
// …and as the entry form offers them ("DÉPENSE", "RECETTE PARTICULIÈRE").
const foundation::Vocabulary& entry_form_types();
const foundation::Vocabulary& payment_methods();
// "PAPIER ADMINISTRATIF" / "AUTRE SERVICE" on cards…
const foundation::Vocabulary& service_types();
// …"Papier administratif" / "Autre service du Fokontany" in the service form.
const foundation::Vocabulary& service_form_types();
// 1 "Oui", 0 "Non".
const foundation::Vocabulary& yes_no();

// "Fournisseur / bénéficiaire" for an expense, "Nom et prénom du payeur" otherwise.
QString payer_label(const QString& entry_type);
// The categories of an entry type; the first is the default. A quick sale keeps its own.
QStringList categories_for(const QString& entry_type);

// The expense / special receipt form; its stored columns are the thirteen an entry save writes
// (the receipt number is kept by the store, never typed).
const foundation::RecordSpec& entry_spec();
// The service card form; stored columns in the order of the card's statements.
const foundation::RecordSpec& service_spec();

// The parameters of a whole-form statement over `spec`'s stored columns: the typed value of
// `typed` where given (numbers, ids, NULL), else the form's text ('' when missing).
foundation::Params typed_params(const foundation::RecordSpec& spec, const foundation::FormValues& values,
                                const std::map<QString, foundation::Param>& typed);

// A calendar date written exactly YYYY-MM-DD.
bool is_iso_date(const QString& text);

// Messages.
inline const QString kEmptyCart =
    QStringLiteral("Ajoutez au moins un service ou papier administratif dans le panier.");
inline const QString kPayerRequired = QStringLiteral("Saisissez le nom et prénom du payeur.");
inline const QString kMobileMoneyRequired =
    QStringLiteral("Pour Mobile Money, la référence et la date de paiement sont obligatoires.");
inline const QString kEncashmentDateInvalid =
    QStringLiteral("Saisissez une date d’encaissement valide (jour, mois et année).");
inline const QString kLabelAmountRequired = QStringLiteral("Libellé et montant obligatoires.");
inline const QString kEntryMobileMoneyRequired = QStringLiteral("Référence et date Mobile Money obligatoires.");
inline const QString kEntryDateInvalid = QStringLiteral("Saisissez une date valide pour l’écriture (jour, mois et année).");
inline const QString kServiceInvalid = QStringLiteral("Le nom du service et un tarif valide sont obligatoires.");
inline const QString kServiceSaved =
    QStringLiteral("Le tarif a été enregistré et la carte ÉDITION REÇU a été mise à jour.");
inline const QString kEntrySaved = QStringLiteral("Écriture enregistrée.");
inline const QString kDeleteEntryQuestion = QStringLiteral("Supprimer cette écriture de caisse ?");
QString delete_card_question(const QString& name);
QString payment_recorded_message(const QString& receipt_number);
QString special_receipt_message(const QString& receipt_number);

}  // namespace korindala::documents::cash
