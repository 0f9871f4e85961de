/*
 * Supplies the cash book's code lists, form field tables and text helpers; nothing here reads the
 * database or builds a widget. Each vocabulary and spec is a local static, built on its first call
 * and then returned by reference, so a spec can point at a vocabulary that outlives it. The coded
 * constants tie the parts together: they key the vocabularies, set the form defaults and choose
 * the categories and the payer label. A spec also drives saving, because typed_params walks its
 * stored columns to line up form values with statement parameters.
 */
#include "documents/cash_records.h"

#include <QDate>
#include <cmath>

namespace korindala::documents::cash {

using foundation::FieldKind;
using foundation::FieldSection;
using foundation::RecordSpec;
using foundation::Vocabulary;

const Vocabulary& entry_types() {
  static const Vocabulary v{{kRecette, QStringLiteral("Recette"), QStringLiteral("success")},
                            {kRecetteParticuliere, QStringLiteral("Recette particulière"), QStringLiteral("success")},
                            {kDepense, QStringLiteral("Dépense"), QStringLiteral("danger")}};
  return v;
}

// RECETTE is left out on purpose of choice: the form's type list offers no ordinary receipt, while
// entry_types still has a label for one.
const Vocabulary& entry_form_types() {
  static const Vocabulary v{{kDepense, QStringLiteral("DÉPENSE"), QStringLiteral("danger")},
                            {kRecetteParticuliere, QStringLiteral("RECETTE PARTICULIÈRE"), QStringLiteral("success")}};
  return v;
}

// These values have no separate label: the stored text is also the text shown, accent included, so
// compare with kCash and kMobileMoney rather than retyping them.
const Vocabulary& payment_methods() {
  static const Vocabulary v = Vocabulary::plain({kCash, kMobileMoney});
  return v;
}

const Vocabulary& service_types() {
  static const Vocabulary v{{kPapier, QStringLiteral("PAPIER ADMINISTRATIF"), QStringLiteral("blue")},
                            {kAutreService, QStringLiteral("AUTRE SERVICE"), QStringLiteral("neutral")}};
  return v;
}

// Holds the same two codes as service_types with other labels. A code added to one list must be
// added to the other, or a card could carry a type the form cannot offer.
const Vocabulary& service_form_types() {
  static const Vocabulary v{{kPapier, QStringLiteral("Papier administratif")},
                            {kAutreService, QStringLiteral("Autre service du Fokontany")}};
  return v;
}

// The keys are the texts "1" and "0", not numbers, which is why the defaults in service_spec are
// strings too.
const Vocabulary& yes_no() {
  static const Vocabulary v{{QStringLiteral("1"), QStringLiteral("Oui")}, {QStringLiteral("0"), QStringLiteral("Non")}};
  return v;
}

// Only DEPENSE gets the supplier wording; an empty or unknown type falls to the payer wording.
QString payer_label(const QString& entry_type) {
  return entry_type == kDepense ? QStringLiteral("Fournisseur / bénéficiaire") : QStringLiteral("Nom et prénom du payeur");
}

// A type that matches neither test, an empty one included, gets the single quick sale category.
// The list is therefore never empty, and entry_spec can call first() on it.
QStringList categories_for(const QString& entry_type) {
  if (entry_type == kDepense)
    return {QStringLiteral("Fournitures"),   QStringLiteral("Entretien"), QStringLiteral("Déplacement"),
            QStringLiteral("Communication"), QStringLiteral("Travaux"),   QStringLiteral("Aide versée"),
            QStringLiteral("Indemnité"),     QStringLiteral("Autre dépense")};
  if (entry_type == kRecetteParticuliere)
    return {QStringLiteral("Contribution communautaire"), QStringLiteral("Subvention"),
            QStringLiteral("Aide reçue"),                 QStringLiteral("Don"),
            QStringLiteral("Recette exceptionnelle"),     QStringLiteral("Autre recette particulière")};
  return {kQuickSaleCategory};
}

// The category options and the payer label below are those of DEPENSE, the default type. Both
// depend on the type, so a form for a special receipt has to take its own from categories_for and
// payer_label.
const RecordSpec& entry_spec() {
  static const RecordSpec spec(
      "cash_entries",
      {FieldSection{
          .columns = 2,
          .fields = {
              {.column = "entry_type", .label = QStringLiteral("Type"), .kind = FieldKind::Select,
               .vocabulary = &entry_form_types(), .default_value = kDepense},
              {.column = "entry_date", .label = QStringLiteral("Date"), .kind = FieldKind::Date,
               .default_value = foundation::kTodayDefault, .required = true},
              {.column = "category", .label = QStringLiteral("Catégorie"), .kind = FieldKind::Select,
               .options = categories_for(kDepense), .default_value = categories_for(kDepense).first()},
              {.column = "label", .label = QStringLiteral("Libellé"), .required = true,
               .required_message = kLabelAmountRequired},
              {.column = "amount", .label = QStringLiteral("Montant"), .kind = FieldKind::Number, .required = true,
               .required_message = kLabelAmountRequired, .amount = true},
              {.column = "payer_name", .label = QStringLiteral("Fournisseur / bénéficiaire")},
              {.column = "payer_address", .label = QStringLiteral("Adresse"), .kind = FieldKind::TextArea,
               .span = 2, .rows = 2},
              {.column = "payment_method", .label = QStringLiteral("Mode de paiement"), .kind = FieldKind::Select,
               .vocabulary = &payment_methods(), .default_value = kCash},
              {.column = "document_number", .label = QStringLiteral("N° document lié")},
              // Shown with Mobile Money only: their row folds away for cash.
              {.column = "reference", .label = QStringLiteral("Référence")},
              {.column = "payment_date", .label = QStringLiteral("Date de paiement"), .kind = FieldKind::Date,
               .default_value = foundation::kTodayDefault},
              {.column = "receipt_number", .label = QStringLiteral("N° de reçu"), .kind = FieldKind::Hidden},
              {.column = "notes", .label = QStringLiteral("Observations"), .kind = FieldKind::TextArea, .span = 2},
          }}});
  return spec;
}

// The linked template field has neither options nor a vocabulary here, so its choices must be
// supplied at run time. A new card starts as active and shown among the quick sale tiles, since
// both yes/no fields default to "1".
const RecordSpec& service_spec() {
  static const RecordSpec spec(
      "service_catalog",
      {FieldSection{
          .columns = 2,
          .fields = {
              {.column = "code", .label = QStringLiteral("Code"), .kind = FieldKind::Hidden},
              {.column = "service_type", .label = QStringLiteral("Type de carte"), .kind = FieldKind::Select,
               .vocabulary = &service_form_types(), .default_value = kAutreService},
              {.column = "template_id", .label = QStringLiteral("Modèle administratif lié"),
               .kind = FieldKind::Select},
              {.column = "name", .label = QStringLiteral("Nom affiché"), .span = 2, .required = true,
               .required_message = kServiceInvalid},
              {.column = "category", .label = QStringLiteral("Catégorie"), .default_value = kOtherServices},
              {.column = "price", .label = QStringLiteral("Tarif"), .kind = FieldKind::Number, .required = true,
               .required_message = kServiceInvalid, .amount = true},
              {.column = "active", .label = QStringLiteral("Actif"), .kind = FieldKind::Select,
               .vocabulary = &yes_no(), .default_value = QStringLiteral("1")},
              {.column = "show_in_flash", .label = QStringLiteral("Afficher dans ÉDITION REÇU"),
               .kind = FieldKind::Select, .vocabulary = &yes_no(), .default_value = QStringLiteral("1")},
          }}});
  return spec;
}

// Parameters are positional: one is added for each stored column, in the spec's order. With typed
// holding amount = 5000 and no "notes" in the form, amount goes out as the number 5000 and notes
// as ''. A key of typed that is not a stored column is ignored without notice.
foundation::Params typed_params(const RecordSpec& spec, const foundation::FormValues& values,
                                const std::map<QString, foundation::Param>& typed) {
  foundation::Params params;
  for (const QString& column : spec.stored_columns()) {
    const auto it = typed.find(column);
    // Presence in the map decides, not the value, so a NULL given in typed wins over the form's
    // text. Leaving a column out of both gives '' and not NULL.
    if (it != typed.end())
      params.push_back(it->second);
    else
      params.emplace_back(values.value(column, QStringLiteral("")));
  }
  return params;
}

// The length test fixes the written form and the parse rejects days that do not exist: 2023-02-29
// has ten characters but fails, 2024-02-29 passes. Empty text fails on its length.
bool is_iso_date(const QString& text) {
  return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The name goes in through a single arg() call, so a "%1" inside a name stays as typed.
QString delete_card_question(const QString& name) {
  return QStringLiteral("Supprimer la carte « %1 » de la caisse ?").arg(name);
}

// Announces the choice of a PDF location, so it fits only where the receipt dialog opens next, as
// CashScreen::after_save does when the outcome carries a receipt.
QString payment_recorded_message(const QString& receipt_number) {
  return QStringLiteral("Paiement enregistré sous le reçu %1. Choisissez maintenant l’emplacement du PDF en deux "
                        "exemplaires.")
      .arg(receipt_number);
}

QString special_receipt_message(const QString& receipt_number) {
  return QStringLiteral("Recette particulière enregistrée sous %1.").arg(receipt_number);
}

}  // namespace korindala::documents::cash
