/*
 * Extends the generic record dialog for meetings with a message area, a full-screen editor for the
 * minutes and, for a stored meeting, PDF and print buttons. id_ is set once at construction and
 * decides between creation and update, whether the dialog stays open and whether the paper buttons
 * exist. Saving passes through MeetingStore::save(), while a paper is made from the form's values
 * only once they hold no unsaved change. The full-screen editor works on its own copy of the
 * minutes, which returns to the form when it closes.
 */
#include "activities/meeting_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextDocument>

#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"

namespace korindala::activities {

MeetingDialog::MeetingDialog(QWidget* anchor, const foundation::Row& row, qint64 user_id, bool read_only, Paper paper)
    : ui::FormDialog(anchor, meeting_spec(),
                     row.valid() ? QStringLiteral("Modifier la réunion") : QStringLiteral("Nouvelle réunion"), QString(),
                     QStringLiteral("Enregistrer")),
      id_(row.valid() ? row.integer("id") : 0),
      paper_(std::move(paper)) {
  setObjectName(QStringLiteral("meeting-form"));
  set_max_width(1100);
  // The button is recognised by its label, so this loop depends on the exact wording "Annuler".
  for (auto* b : findChildren<ui::Button*>())
    if (b->text() == u"Annuler") b->setText(QStringLiteral("Fermer"));

  message_ = new ui::MessageArea(QStringLiteral("MESSAGE IMPORTANT"));
  message_->setObjectName(QStringLiteral("meeting-message"));
  body()->insertWidget(0, message_);

  // The minutes' heading carries the full-screen button.
  ui::Field* minutes = form()->field(QStringLiteral("minutes"));
  full_screen_ = new ui::Button(QStringLiteral("Plein écran"), QStringLiteral("ghost"), QStringLiteral("maximize-2"));
  full_screen_->set_size(QStringLiteral("sm"));
  connect(full_screen_, &QPushButton::clicked, this, &MeetingDialog::open_full_screen);
  if (auto* column = qobject_cast<QVBoxLayout*>(minutes->layout())) {
    // takeAt() hands over the layout item but leaves the heading widget alive. The widget moves to
    // the new row, where stretch 1 pushes the button to the far end, and the leftover item must be
    // deleted by hand.
    QLayoutItem* heading = column->takeAt(0);
    auto* row_layout = new QHBoxLayout;
    row_layout->addWidget(heading->widget(), 1);
    delete heading;
    row_layout->addWidget(full_screen_);
    column->insertLayout(0, row_layout);
  }

  // For a new meeting pdf_ and print_ stay null, so callers of pdf_button() and print_button()
  // must expect that.
  if (id_) {
    pdf_ = new ui::Button(QStringLiteral("Procès-verbal PDF"), QStringLiteral("ghost"), QStringLiteral("file-down"));
    print_ = new ui::Button(QStringLiteral("Imprimer"), QStringLiteral("ghost"), QStringLiteral("printer"));
    add_footer_start(pdf_);
    add_footer_start(print_);
    connect(pdf_, &QPushButton::clicked, this, [this] { make_paper(false); });
    connect(print_, &QPushButton::clicked, this, [this] { make_paper(true); });
  }

  // The values are loaded before the type's signal is connected, so the handler does not run for
  // them; follow_type() is therefore called once by hand.
  load(row.valid() ? MeetingStore::form_values(row) : MeetingStore::defaults());
  follow_type();
  connect(form()->select(QStringLiteral("meeting_type")), &QComboBox::currentIndexChanged, this, [this] {
    // Leaving "Autre" drops the typed label: going from "Autre" to "Pont" style choices in the
    // list and back gives an empty label field.
    if (form()->value(QStringLiteral("meeting_type")) != kOtherMeetingType)
      form()->set_value(kMeetingTypeLabel, QString());
    follow_type();
  });
  // Kept as well as passed on, because the full-screen editor is built later and needs it.
  read_only_ = read_only;
  set_read_only(read_only);
  set_keep_open(id_ != 0);
  set_save([this, user_id](const FormValues& values) {
    // Clears the previous success message first, so it cannot stand beside a new failure.
    message_->clear();
    return MeetingStore::save(values, id_, user_id);
  });
  connect(this, &ui::FormDialog::saved, this, [this] {
    if (id_) message_->show_success(MeetingStore::saved_message());
  });
}

// Defined here because the header only forward-declares TextArea, and converting the QPointer
// needs the complete type.
ui::TextArea* MeetingDialog::full_screen_editor() const { return full_screen_editor_; }

// Changes only the visibility of the label field; emptying it is left to the handler of the type
// list.
void MeetingDialog::follow_type() {
  ui::Field* label = form()->field(kMeetingTypeLabel);
  if (auto* grid = qobject_cast<ui::FormGrid*>(label->parentWidget()))
    grid->set_shown(label, form()->value(QStringLiteral("meeting_type")) == kOtherMeetingType);
}

void MeetingDialog::make_paper(bool print) {
  // The paper shows the register: what is typed must be saved first.
  if (has_changes()) {
    form()->set_error(QStringLiteral("Enregistrez d’abord les modifications de la réunion."));
    return;
  }
  // Removes the refusal left by an earlier attempt.
  form()->set_error(QString());
  FormValues meeting = form()->values();
  // The paper must carry the real type: "Autre" with the label " Veillée " becomes "Veillée".
  meeting[QStringLiteral("meeting_type")] = MeetingStore::type_of(meeting);
  // Calling an empty std::function would throw, hence the test; without a callback the request
  // ends with no message.
  const QString error = paper_ ? paper_(meeting, print) : QString();
  if (!error.isEmpty()) form()->set_error(error);
}

void MeetingDialog::open_full_screen() {
  auto* dialog = new ui::Modal(this, QStringLiteral("Saisie du procès-verbal en plein écran"));
  dialog->setObjectName(QStringLiteral("minutes-full-screen"));
  dialog->set_full_screen(true);
  auto* editor = new ui::TextArea(12);
  editor->setObjectName(QStringLiteral("minutes-full-screen-editor"));
  editor->setMaximumHeight(QWIDGETSIZE_MAX);  // the whole height of the window
  // Tab writes a tab character here instead of moving to the next control.
  editor->setTabChangesFocus(false);
  editor->set_value(form()->value(QStringLiteral("minutes")));
  editor->setReadOnly(read_only_);
  // The whole height, but a line of about 80 characters, centred: a line as wide as the
  // screen cannot be read from its end back to the start of the next.
  const QMargins frame = editor->contentsMargins();
  // With characters 8 pixels wide, a document margin of 4, side margins of 1 and a scroll bar of
  // 16, the limit is 640 + 8 + 2 + 16 = 666 pixels.
  const int measure = editor->fontMetrics().averageCharWidth() * 80 +
                      int(editor->document()->documentMargin() * 2) + frame.left() + frame.right() +
                      editor->verticalScrollBar()->sizeHint().width();
  editor->setMaximumWidth(measure);
  auto* column = new QHBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  // Stretch 100 against 1 and 1 gives the editor nearly all the width up to its maximum; the side
  // stretches then share the rest and centre it.
  column->addWidget(editor, 100);
  column->addStretch(1);
  dialog->body()->addLayout(column, 1);
  auto* reduce = new ui::Button(QStringLiteral("Réduire"), QStringLiteral("ghost"), QStringLiteral("minimize-2"));
  auto* keep = new ui::Button(QStringLiteral("Conserver la saisie"), QStringLiteral("primary"), QStringLiteral("check"));
  dialog->add_footer(reduce);
  dialog->add_footer(keep);
  // Both buttons merely close the window; the text is carried back by the closed handler below.
  connect(reduce, &QPushButton::clicked, dialog, &ui::Modal::close_modal);
  connect(keep, &QPushButton::clicked, dialog, &ui::Modal::close_modal);
  // However it closes, the text typed stays in the meeting's form.
  connect(dialog, &ui::Modal::closed, this, [this, dialog, editor] {
    if (!read_only_ && editor->value() != form()->value(QStringLiteral("minutes")))
      form()->set_value(QStringLiteral("minutes"), editor->value());
    // Deferred because the dialog is still emitting its signal. The two QPointers become null once
    // it is destroyed.
    dialog->deleteLater();
  });
  full_screen_dialog_ = dialog;
  full_screen_editor_ = editor;
  dialog->open();
  editor->setFocus();
}

}  // namespace korindala::activities
