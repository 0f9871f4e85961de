/*
 * Asks a yes or no question in a modal laid over a window and returns the answer to the caller
 * like an ordinary function call. A local event loop keeps the interface running until the modal
 * closes or is destroyed, and only the accept button turns the answer to yes. OverlayConfirmations
 * passes the application's questions to the same function.
 */
#include "foundation/components/confirm_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/modal.h"

namespace korindala::ui {
namespace {

QWidget* window_for(QWidget* anchor) {
  if (anchor) return anchor;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return w;
  return nullptr;
}

}  // namespace

bool confirm_in_window(QWidget* anchor, const QString& question, const ConfirmOptions& options) {
  QWidget* host = window_for(anchor);
  // With no window to show the question in, the answer is no.
  if (!host) return false;
  QPointer<Modal> modal = new Modal(host, options.title);
  modal->set_max_width(520);
  auto* box = new MessageBox(QString(), question, options.danger ? QStringLiteral("danger") : QStringLiteral("warning"));
  modal->body()->addWidget(box);
  auto* cancel = new Button(options.cancel_label, QStringLiteral("ghost"));
  auto* accept = new Button(options.confirm_label, options.danger ? QStringLiteral("danger") : QStringLiteral("primary"));
  modal->add_footer(cancel);
  modal->add_footer(accept);

  bool accepted = false;
  QEventLoop loop;
  QObject::connect(cancel, &QPushButton::clicked, modal, &Modal::close_modal);
  QObject::connect(accept, &QPushButton::clicked, modal, [&accepted, modal] {
    accepted = true;
    modal->close_modal();
  });
  QObject::connect(modal, &Modal::closed, &loop, &QEventLoop::quit);
  // The modal may be destroyed without closing, for instance along with its host; this ends the
  // loop then too, and the QPointer is null afterwards.
  QObject::connect(modal, &QObject::destroyed, &loop, &QEventLoop::quit);
  // Taken before the modal opens and moves the focus; the pointer clears itself if that widget is
  // deleted during the wait.
  const QPointer<QWidget> focus_before = QApplication::focusWidget();
  modal->open();
  // A destructive question starts on its safe answer: Enter by habit keeps things as they are.
  Button* safe_start = options.focus_cancel || options.danger ? cancel : accept;
  modal->set_default_button(safe_start);
  safe_start->setFocus(Qt::PopupFocusReason);
  loop.exec();
  if (modal) modal->deleteLater();
  // Back where the user was (a field of the form behind, the table's row).
  if (focus_before && focus_before->isVisible()) focus_before->setFocus(Qt::OtherFocusReason);
  return accepted;
}

// Uses the default options, where danger is true: a red accept button, with the focus on cancel.
bool OverlayConfirmations::ask(QWidget* parent, const QString& text) {
  return confirm_in_window(parent, text);
}

bool OverlayConfirmations::ask_question(QWidget* parent, const foundation::Question& q) {
  ConfirmOptions options;
  options.title = q.title;
  options.confirm_label = q.confirm_label;
  options.cancel_label = q.cancel_label;
  options.danger = q.danger;
  options.focus_cancel = q.focus_cancel;
  return confirm_in_window(parent, q.text, options);
}

}  // namespace korindala::ui
