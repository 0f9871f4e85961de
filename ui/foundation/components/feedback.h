#pragma once

// Small feedback components: message box, inline loader, empty state.

#include <QFrame>
#include <QLabel>
#include <QString>
#include <functional>

class QTimer;
class QVBoxLayout;

namespace korindala::ui {

// An icon, a bold title and text (`confirm-box`). Tones: warning (default, information icon),
// danger (warning triangle), success (check in a circle).
class MessageBox : public QFrame {
  Q_OBJECT
 public:
  explicit MessageBox(const QString& title = QString(), const QString& text = QString(),
                      const QString& tone = QStringLiteral("warning"), QWidget* parent = nullptr);
  void set_message(const QString& title, const QString& text, const QString& tone);
  void set_text(const QString& text);
  void set_tone(const QString& tone);
  QString tone() const { return tone_; }
  QString title() const;
  QString text() const;
  // A control under the text (a button that leads to what the message asks for).
  void add_below(QWidget* widget);

 private:
  QString tone_;
  QVBoxLayout* texts_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* text_;
};

// A screen's message line: a MessageBox whose tone follows the outcome, never the words of
// the text. A success shows green; every failure the warning tone, whatever it says.
// Hidden until a message is shown.
class MessageArea : public MessageBox {
  Q_OBJECT
 public:
  // `title` heads every message ("MESSAGE IMPORTANT"); '' for none.
  explicit MessageArea(const QString& title = QString(), QWidget* parent = nullptr);
  void show_success(const QString& text);
  void show_failure(const QString& text);
  void clear();
  // Runs `action`; a CoreError it throws shows as a failure. True when it did not throw.
  bool guard(const std::function<void()>& action);

 private:
  QString fixed_title_;
};

// The loader icon turned by `angle` degrees.
QPixmap turned_pixmap(const QString& icon_name, const QColor& color, int size, int angle);

// A turning loader icon.
class Spinner : public QLabel {
  Q_OBJECT
 public:
  explicit Spinner(int size = 18, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void turn();
  int size_;
  int angle_ = 0;
  QTimer* timer_;
};

// A spinning icon and a text, "Chargement…" unless given.
class InlineLoader : public QWidget {
  Q_OBJECT
 public:
  explicit InlineLoader(const QString& text = QStringLiteral("Chargement…"), QWidget* parent = nullptr);
  QString text() const;

 private:
  QLabel* text_;
};

// An icon (a document with a question mark unless given), the title "Aucune donnée", a text
// ("Ajoutez un premier enregistrement." unless given) and an optional action.
class EmptyState : public QWidget {
  Q_OBJECT
 public:
  explicit EmptyState(const QString& text = QStringLiteral("Ajoutez un premier enregistrement."),
                      const QString& title = QStringLiteral("Aucune donnée"),
                      const QString& icon_name = QStringLiteral("file-question"), QWidget* parent = nullptr);
  void set_text(const QString& text);
  void set_action(QWidget* action);
  QString title() const;
  QString text() const;

 private:
  QVBoxLayout* layout_;
  QLabel* title_;
  QLabel* text_;
};

}  // namespace korindala::ui
