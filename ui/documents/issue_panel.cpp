/*
 * Ties three things together: the input widgets, the IssueForm that holds the clerk's choices, and
 * the page drawn beside them. A template or resident change goes into the form and then back out
 * to the inputs through show_form(); a date, layout or extra-field edit only updates the form and
 * asks for a new preview. The drawn page comes back later through the renderer's ready signal,
 * which also refreshes the warning about what would print badly. Issuing and the large preview
 * build their requests from that same form. adopt() has to supply the document store before a
 * template choice has any effect.
 */
#include "documents/issue_panel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QShortcut>

#include "documents/large_preview_dialog.h"
#include "documents/paper_checks.h"
#include "documents/paper_message.h"
#include "documents/pdf/document_layout.h"
#include "foundation/paper/win_ansi.h"
#include "documents/resident_choices.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/components/page_header.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/components/searchable_select.h"
#include "foundation/formatting.h"
#include "foundation/look/roles.h"
#include "foundation/look/style.h"

namespace korindala::documents {

namespace {

// The preview's page width when the panel has not been laid out yet, and its bounds.
constexpr int kDefaultPreviewWidth = 470;
// Also used as the minimum height of the preview label, so changing it resizes the empty
// placeholder as well.
constexpr int kMinPreviewWidth = 260;
constexpr int kMaxPreviewWidth = 620;

// Creates the input with no parent; the caller places it in the form grid.
QWidget* extra_field_input(const ExtraField& field) {
  switch (field.type) {
    case FieldType::TextArea: return new ui::TextArea(3);
    case FieldType::Date: return new ui::DateInput;
    case FieldType::Time: return new ui::TimeInput;
    case FieldType::Select: {
      // The first option carries an empty value, so a field with no starting value shows the
      // prompt instead of silently taking the first real choice.
      std::vector<ui::SelectInput::Option> options{{QString(), QStringLiteral("Choisir…")}};
      for (const QString& option : field.options) options.emplace_back(option, option);
      return new ui::SelectInput(options);
    }
    // Text leaves the switch for the shared return below, which also gives a plain text input to a
    // value outside the enum.
    case FieldType::Text: break;
  }
  return new ui::TextInput;
}

}  // namespace

// The two build functions assign the widget pointers that have no initial value in the class, so
// they come before anything that reads those pointers. The inputs get their lists and values only
// with the first adopt().
IssuePanel::IssuePanel(const foundation::SessionUser& user, const foundation::SettingsMap& settings,
                       std::function<void(ui::Modal*)> show_dialog, QWidget* parent)
    : QWidget(parent), user_(user), settings_(settings), show_dialog_(std::move(show_dialog)) {
  setObjectName(QStringLiteral("documents-issue"));
  form_.set_settings(settings_);
  // The form beside its preview; stacked once panels stack or the two do not fit.
  auto* row = new ui::ResponsiveGrid(ui::GridColumns::panels(), this, 18);
  row->add(build_form_card(), 11);
  row->add(build_preview_card(), 9);
  connect(&renderer_, &PreviewRenderer::ready, this, &IssuePanel::show_preview);
}

// Two buttons exist only for a user who may write: the one that completes the resident's record
// and the one that issues. For other users complete_ and issue_ stay null, which is why the other
// methods test them before use. The signals are connected at the end, once the date input has
// received its first value, so filling the form does not ask for a preview.
QWidget* IssuePanel::build_form_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("documents-issue-card"));
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Délivrer un document"),
      QStringLiteral("Les informations connues sont extraites automatiquement du recensement. Les champs "
                     "complémentaires apparaissent selon le modèle.")));

  auto* grid = new ui::FormGrid(2);
  template_ = new ui::SearchableSelect;
  template_->setObjectName(QStringLiteral("documents-template"));
  template_->set_placeholder(QStringLiteral("Tapez un mot du modèle : résidence, vie, décès…"));
  template_->choices()->set_none(QStringLiteral("Choisir un modèle…"));
  grid->add(new ui::Field(QStringLiteral("Modèle administratif"), template_), 2);
  resident_ = new ui::SearchableSelect;
  resident_->setObjectName(QStringLiteral("documents-resident"));
  resident_->set_placeholder(QStringLiteral("Nom, code ou adresse…"));
  grid->add(new ui::Field(QStringLiteral("Bénéficiaire / personne concernée"), resident_), 2);
  date_ = new ui::DateInput;
  date_->setObjectName(QStringLiteral("documents-date"));
  date_->set_value(form_.issue_date());
  grid->add(new ui::Field(QStringLiteral("Date de délivrance"), date_));
  fee_ = new QLineEdit;
  fee_->setObjectName(QStringLiteral("documents-fee"));
  fee_->setReadOnly(true);
  ui::set_style_property(fee_, "kind", QStringLiteral("input"));
  grid->add(new ui::Field(QStringLiteral("Droit / tarif indicatif"), fee_));
  std::vector<ui::SelectInput::Option> layouts;
  for (const LogoLayout& l : logo_layouts()) layouts.emplace_back(l.value, l.label);
  layout_ = new ui::SelectInput(layouts);
  layout_->setObjectName(QStringLiteral("documents-layout"));
  grid->add(new ui::Field(QStringLiteral("Disposition des logos sur ce papier"), layout_), 2);
  card->body()->addWidget(grid);

  // Empty until a template has extra fields; it holds their place between the fixed fields and the
  // payment note, and rebuild_extras() fills it.
  extras_slot_ = new QVBoxLayout;
  extras_slot_->setContentsMargins(0, 0, 0, 0);
  card->body()->addLayout(extras_slot_);

  auto* payment = new ui::MessageBox(QStringLiteral("Paiement séparé"),
                                     QStringLiteral("Après la délivrance, encaissez le service dans « ÉDITION REÇU ». "
                                                    "Toutes les recettes et tous les reçus sont centralisés dans cette "
                                                    "interface."));
  payment->setObjectName(QStringLiteral("documents-payment-note"));
  card->body()->addWidget(payment);
  check_ = new ui::MessageBox(QStringLiteral("Avant de délivrer"), QString(), QStringLiteral("warning"));
  check_->setObjectName(QStringLiteral("documents-paper-check"));
  check_->hide();
  if (ui::can_write(user_)) {
    complete_ = new ui::Button(QStringLiteral("Compléter la fiche de l’habitant"), QStringLiteral("secondary"),
                               QStringLiteral("user-pen"));
    complete_->setObjectName(QStringLiteral("documents-complete-resident"));
    complete_->set_size(QStringLiteral("sm"));
    check_->add_below(complete_);
    connect(complete_, &QPushButton::clicked, this, [this] {
      // The warning keeps its last state until the next preview arrives, so this button can still
      // be visible just after the resident was cleared.
      if (!form_.resident_id()) return;
      // Back from the form, the paper starts on the same template.
      IssueForm::remember_template(form_.tmpl().id);
      emit complete_resident_requested(form_.resident_id());
    });
  }
  card->body()->addWidget(check_);
  message_ = new PaperMessage(QStringLiteral("documents-message"));
  card->body()->addWidget(message_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch(1);
  large_preview_ = new ui::Button(QStringLiteral("Grand aperçu"), QStringLiteral("secondary"), QStringLiteral("maximize-2"));
  large_preview_->setObjectName(QStringLiteral("documents-large-preview-button"));
  buttons->addWidget(large_preview_);
  if (ui::can_write(user_)) {
    issue_ = new ui::Button(QStringLiteral("Générer le PDF et délivrer"), QStringLiteral("primary"),
                            QStringLiteral("file-plus"));
    issue_->setObjectName(QStringLiteral("documents-issue-button"));
    buttons->addWidget(issue_);
    connect(issue_, &QPushButton::clicked, this, &IssuePanel::issue);
    // Ctrl+Enter issues from any field of the form, as it saves every other form.
    issue_->setToolTip(QStringLiteral("Ctrl+Entrée"));
    // Return is the main key and Enter the one on the numeric keypad; Qt treats them as two
    // different keys.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
      auto* shortcut = new QShortcut(keys, card);
      // The shortcut works only while the focus is inside the form card, so it does not issue a
      // paper from elsewhere on the screen.
      shortcut->setContext(Qt::WidgetWithChildrenShortcut);
      connect(shortcut, &QShortcut::activated, this, [this] {
        // Going through click() gives the shortcut the same path as the mouse. It is ignored while
        // a dialog is open over the window.
        if (issue_->isEnabled() && !ui::Modal::top_open(window())) issue_->click();
      });
    }
  }
  card->body()->addLayout(buttons);
  // Beside a taller preview the form keeps its own spacing; the room left goes below it.
  card->body()->addStretch(1);

  connect(large_preview_, &QPushButton::clicked, this, &IssuePanel::open_large_preview);
  connect(template_, &ui::SearchableSelect::chosen, this, [this] { on_template_chosen(); });
  connect(resident_, &ui::SearchableSelect::chosen, this,
          [this](const QString& id) { on_resident_chosen(id.toLongLong()); });
  // activated fires only for a choice made by the user, so the value show_form() sets in this list
  // does not come back here.
  connect(layout_, &QComboBox::activated, this, [this] {
    form_.set_logo_layout(layout_->value());
    request_preview();
  });
  // Typed or picked in the calendar.
  connect(date_, &QLineEdit::textChanged, this, [this] {
    // The text can change while the date it stands for does not; such a change needs no new
    // preview.
    if (form_.issue_date() == date_->value()) return;
    form_.set_issue_date(date_->value());
    request_preview();
  });
  return card;
}

QWidget* IssuePanel::build_preview_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("documents-preview-card"));
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Aperçu"), QStringLiteral("Le papier tel qu’il sera imprimé ; le numéro est attribué à la délivrance.")));
  desk_ = new QFrame;
  desk_->setObjectName(QStringLiteral("documents-preview-desk"));
  ui::set_style_property(desk_, "kind", QStringLiteral("paper-desk"));
  auto* desk_layout = new QVBoxLayout(desk_);
  desk_layout->setContentsMargins(14, 14, 14, 14);
  preview_ = new QLabel;
  preview_->setObjectName(QStringLiteral("documents-preview"));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setMinimumHeight(kMinPreviewWidth);
  preview_->setWordWrap(true);
  // The page is drawn at the width the desk offers; it must not hold the desk wide itself.
  preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  desk_layout->addWidget(preview_, 0, Qt::AlignHCenter | Qt::AlignTop);
  card->body()->addWidget(desk_);
  preview_status_ = new QLabel;
  preview_status_->setObjectName(QStringLiteral("documents-preview-status"));
  ui::set_style_property(preview_status_, "kind", QStringLiteral("section-description"));
  card->body()->addWidget(preview_status_);
  card->body()->addStretch(1);
  return card;
}

// Returns whether the action went through. Only a CoreError is turned into a message; any other
// exception passes on to the caller. An earlier message is not cleared on success.
bool IssuePanel::guard(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const foundation::CoreError& e) {
    message_->show_failure(e.text());
    return false;
  }
}

// Keeps a pointer to the store, which later template and resident choices read. It ends in
// show_form(), so each reload also redraws the preview.
void IssuePanel::adopt(const DocumentStore& store) {
  store_ = &store;
  // Only active templates are offered; the form starts on none of them, so that nothing is
  // issued before the clerk has chosen.
  std::vector<std::pair<QString, QString>> options;
  const QString currency = foundation::setting_or(settings_, QStringLiteral("default_currency"), QStringLiteral("Ar"));
  for (const DocumentTemplate& t : store.active_templates())
    options.emplace_back(QString::number(t.id), t.name + QStringLiteral(" — ") + foundation::format_amount(t.fee, currency));
  template_->choices()->set_options(std::move(options));
  // Read before the form adopts the store, because falling back to a template that needs no
  // resident clears the one chosen.
  const qint64 current = form_.resident_id();
  guard([&] { form_.adopt(store); });
  // A resident handed over who is no longer active stays listed while chosen.
  const foundation::Row& chosen = form_.sources().resident;
  // Example: resident 42 is chosen but absent from the store's list. If the form still holds 42
  // after adopting, its own record is passed as an extra entry; if the form dropped it, an empty
  // row is passed and only the store's list is offered.
  const bool listed = store.resident_index(current) >= 0 || current == 0;
  offer_residents(*resident_, store.residents(),
                  chosen.valid() && !listed && chosen.integer("id") == current ? chosen : foundation::Row());
  show_form();
}

// A failed read leaves the form and its inputs as they were, with the failure in the message area.
void IssuePanel::choose_resident(qint64 id) {
  if (!guard([&] { form_.choose_resident(id); })) return;
  // A resident absent from the list is added from the record just read, so that show_form() finds
  // an entry to select. Before the first adopt() there is no list to extend.
  if (store_ && id && resident_->choices()->row_of(QString::number(id)) < 0)
    offer_residents(*resident_, store_->residents(), form_.sources().resident);
  show_form();
}

void IssuePanel::on_template_chosen() {
  if (!store_) return;
  // The empty choice converts to 0, the same id the form uses for having no template.
  const DocumentTemplate* chosen = store_->template_by_id(template_->value().toLongLong());
  guard([&] { form_.choose_template(chosen, *store_); });
  show_form();
}

void IssuePanel::on_resident_chosen(qint64 id) {
  // When the read fails, the form still holds the previous resident, since the exception comes
  // before the record is replaced. show_form() therefore runs either way and puts the picker back
  // on the resident the paper would really use.
  guard([&] { form_.choose_resident(id); });
  show_form();
}

// The date is not written back: in this panel it flows only from its input to the form.
void IssuePanel::show_form() {
  template_->set_value(form_.has_template() ? QString::number(form_.tmpl().id) : QString());
  resident_->set_value(form_.resident_id() ? QString::number(form_.resident_id()) : QString());
  layout_->set_value(form_.logo_layout());
  const QString currency = foundation::setting_or(settings_, QStringLiteral("default_currency"), QStringLiteral("Ar"));
  fee_->setText(form_.has_template() ? foundation::format_amount(form_.tmpl().fee, currency) : QString());
  large_preview_->setEnabled(form_.has_template());
  if (issue_) issue_->setEnabled(form_.has_template());
  rebuild_extras();
  request_preview();
}

// Also runs on a resident change: typed values survive in the form and are shown again, while
// untouched fields take the new resident's starting values.
void IssuePanel::rebuild_extras() {
  if (extras_) {
    // Deletion waits for the event loop, so the old fields are hidden at once; otherwise they
    // would show together with the new ones.
    extras_->hide();
    extras_->deleteLater();
    extras_ = nullptr;
  }
  // The map points at inputs about to be deleted, so it is emptied before anything can look one
  // up.
  extra_inputs_.clear();
  if (form_.extra_fields().empty()) return;
  extras_ = new QWidget;
  extras_->setObjectName(QStringLiteral("documents-extras"));
  auto* column = new QVBoxLayout(extras_);
  column->setContentsMargins(0, 4, 0, 0);
  column->addWidget(new ui::SectionTitle(QStringLiteral("Champs complémentaires du modèle"),
                                         QStringLiteral("Ces champs ont été détectés automatiquement dans le texte du modèle.")));
  auto* grid = new ui::FormGrid(2);
  for (const ExtraField& field : form_.extra_fields()) {
    QWidget* input = extra_field_input(field);
    input->setObjectName(QStringLiteral("documents-extra-") + field.key);
    // Set before the change handler is connected. Otherwise showing a starting value would count
    // as typing, and the field would stop following the resident and date.
    ui::set_input_value(input, form_.extra_shown(field.key));
    grid->add(new ui::Field(field.label, input), field.type == FieldType::TextArea ? 2 : 1);
    extra_inputs_.insert(field.key, input);
    // The handler outlives this loop, and the field list is replaced with each template, so it
    // keeps its own copy of the key.
    const QString key = field.key;
    ui::on_input_changed(input, this, [this, key, input] {
      form_.type_extra(key, ui::input_value(input));
      request_preview();
    });
  }
  column->addWidget(grid);
  extras_slot_->addWidget(extras_);
}

int IssuePanel::preview_width() const {
  // 28 is the desk layout's left and right margins, 14 each.
  const int available = desk_->contentsRect().width() - 28;
  // A desk not yet shown has no reliable width, so the default is used.
  if (!desk_->isVisible() || available <= 0) return kDefaultPreviewWidth;
  // A desk 500 wide gives 472; one of 200 gives 172, raised to 260; one of 800 gives 772, cut to
  // 620.
  return qBound(kMinPreviewWidth, available, kMaxPreviewWidth);
}

void IssuePanel::request_preview() {
  if (!form_.has_template()) {
    check_->hide();
    renderer_.clear();
    preview_->setPixmap({});
    ui::set_style_property(preview_, "kind", QStringLiteral("paper-placeholder"));
    preview_->setWordWrap(true);
    preview_->setText(QStringLiteral("Sélectionnez un modèle."));
    preview_status_->clear();
    return;
  }
  // Remembered for show_preview(), which scales the page to this width, and for resizeEvent(),
  // which compares against it.
  drawn_width_ = preview_width();
  const qreal ratio = devicePixelRatioF();
  preview_status_->setText(QStringLiteral("Mise à jour de l’aperçu…"));
  // The renderer is asked for physical pixels: a width of 470 on a screen of ratio 2 asks for 940.
  renderer_.request(form_.request(), settings_, qRound(drawn_width_ * ratio));
}

void IssuePanel::show_preview(const Preview& preview) {
  if (!preview.error.isEmpty() || preview.first_page.isNull()) {
    preview_->setPixmap({});
    ui::set_style_property(preview_, "kind", QStringLiteral("paper-placeholder"));
    preview_->setWordWrap(true);
    preview_->setText(preview.error.isEmpty() ? QStringLiteral("Aperçu indisponible.") : preview.error);
    preview_status_->clear();
    return;
  }
  show_paper_check(preview);
  QImage page = preview.first_page;
  // Brings the page back to its width on screen: 940 pixels over a drawn width of 470 gives a
  // ratio of 2, so the label shows it 470 wide and sharp. The lower bound of 1 avoids dividing by
  // zero, as the drawn width starts at 0.
  page.setDevicePixelRatio(qreal(page.width()) / qMax(1, drawn_width_));
  ui::set_style_property(preview_, "kind", QStringLiteral("paper"));
  preview_->setText(QString());
  // A word-wrapped label asks its layout for the height of its text, not of its picture: the
  // page would be cut to the placeholder's height.
  preview_->setWordWrap(false);
  preview_->setPixmap(QPixmap::fromImage(page));
  preview_status_->setText(preview.page_count > 1
                               ? QStringLiteral("Page 1 sur %1 — « Grand aperçu » montre toutes les pages.")
                                     .arg(preview.page_count)
                               : QStringLiteral("Une page."));
}

// Gathers two independent warnings. Empty placeholders are worked out from the form as it stands
// now, unprintable characters from the paper the preview carries. If the first part fails, the
// second is still reported.
void IssuePanel::show_paper_check(const Preview& preview) {
  QStringList lines;
  bool resident_fields = false;
  try {
    const pdf::DocumentPaper paper = request_paper(form_.request(), settings_, kPreviewNumber);
    QStringList empty;
    for (const EmptyPlaceholder& p : empty_placeholders(form_.tmpl(), paper.values)) {
      empty << p.label;
      // One empty placeholder that comes from the resident's record is enough to offer completing
      // that record.
      resident_fields = resident_fields || p.origin == PlaceholderOrigin::Resident;
    }
    if (!empty.isEmpty())
      lines << QStringLiteral("Ces informations s’imprimeront vides : %1.").arg(empty.join(QStringLiteral(", ")));
  } catch (const std::exception&) {
    // The preview reports what went wrong with the paper itself.
  }
  const QStringList unprintable = pdf::unprintable_characters(preview.paper);
  if (!unprintable.isEmpty())
    lines << QStringLiteral("Ces caractères ne peuvent pas être imprimés et sortiront en « ? » : %1.")
                 .arg(unprintable.join(QStringLiteral(" ")));
  check_->set_text(lines.join(QLatin1Char('\n')));
  check_->setVisible(!lines.isEmpty());
  // Completing a record makes sense only when a resident is chosen and one of their own fields is
  // missing.
  if (complete_) complete_->setVisible(resident_fields && form_.resident_id() != 0);
}

void IssuePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Small changes are ignored so that dragging the window edge does not redraw at each step: from
  // 470, a new width of 475 keeps the page and 480 redraws it. Beyond the maximum the width stays
  // at 620, so further widening asks for nothing.
  if (form_.has_template() && qAbs(preview_width() - drawn_width_) > 8) request_preview();
}

void IssuePanel::issue() {
  // This method is public, so it checks for itself that the user may issue and that no issue is
  // already under way.
  if (!issue_ || issue_->loading()) return;
  message_->clear();
  // The map is sorted by key, so the first problem reported follows key order, not the order of
  // the fields on screen. Nothing is issued while one remains.
  for (auto it = extra_inputs_.cbegin(); it != extra_inputs_.cend(); ++it) {
    const QString problem = ui::input_problem(it.value());
    if (problem.isEmpty()) continue;
    message_->show_failure(QStringLiteral("Champ « %1 » : %2").arg(extra_field_for(it.key()).label, problem));
    it.value()->setFocus();
    return;
  }
  form_.set_issue_date(date_->value());
  issue_->set_loading(true);
  const PaperOutcome outcome = issue_document(form_.request(), settings_, user_.id, save_dialog());
  issue_->set_loading(false);
  message_->show_outcome(outcome, QStringLiteral("Document %1").arg(outcome.number));
  if (outcome.done()) {
    IssueForm::remember_template(form_.tmpl().id);
    // The fee is cashed in one step: the cash book opens with this paper in the cart.
    if (form_.tmpl().fee > 0) {
      const foundation::Row& resident = form_.sources().resident;
      // Captured by value, so the button keeps this paper's template, beneficiary and number even
      // if the form has moved on by the time it is clicked. Without a resident the id is 0 and the
      // payer name empty.
      const QVariantMap sale{{QStringLiteral("template_id"), form_.tmpl().id},
                             {QStringLiteral("resident_id"), form_.resident_id()},
                             {QStringLiteral("payer_name"), resident.valid() ? foundation::person_name(resident) : QString()},
                             {QStringLiteral("document_number"), outcome.number}};
      message_->set_follow_up(QStringLiteral("Encaisser"), QStringLiteral("banknote"),
                              [this, sale] { emit cash_requested(sale); });
    }
    // Emitted last, since a receiver may reload the lists and call adopt(), which can change the
    // form read above.
    emit issued();
  }
}

// Lays the paper out anew from the current form, without waiting for the renderer, and with the
// preview number because a real one is given only on issuing.
void IssuePanel::open_large_preview() {
  if (!form_.has_template() || !show_dialog_) return;
  pdf::LaidOutPaper paper;
  try {
    // Only the layout is inside the try block: a failure there becomes a message and no dialog is
    // opened.
    paper = pdf::laid_out_document(request_paper(form_.request(), settings_, kPreviewNumber));
  } catch (const std::exception& e) {
    message_->show_failure(QStringLiteral("Aperçu impossible : %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  show_dialog_(new LargePreviewDialog(this, paper, form_.tmpl().name));
}

}  // namespace korindala::documents
