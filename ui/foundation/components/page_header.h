#pragma once

#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;

namespace korindala::ui {

enum class WidthClass;

// Title, optional subtitle and actions at the right; narrow windows put the actions below,
// full width.
class PageHeader : public QWidget {
  Q_OBJECT
 public:
  explicit PageHeader(const QString& title, const QString& subtitle = QString(),
                      QWidget* parent = nullptr);
  void add_action(QWidget* action);
  void set_subtitle(const QString& subtitle);
  QString title() const;
  bool stacked() const { return stacked_; }

 private:
  void apply_width(WidthClass width);

  QBoxLayout* layout_;
  QHBoxLayout* actions_;
  QLabel* title_;
  QLabel* subtitle_;
  bool stacked_ = false;
};

// A sub-heading with an optional description and an optional action at the right.
class SectionTitle : public QWidget {
  Q_OBJECT
 public:
  explicit SectionTitle(const QString& title, const QString& description = QString(),
                        QWidget* action = nullptr, QWidget* parent = nullptr);
  void set_description(const QString& description);

 private:
  QLabel* description_;
};

}  // namespace korindala::ui
