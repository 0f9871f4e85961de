#pragma once

#include <QStringList>
#include <QWidget>

namespace korindala::documents {

// A row of small buttons, one per placeholder key, wrapping onto as many lines as needed;
// a click emits chosen(key).
class PlaceholderButtons : public QWidget {
  Q_OBJECT
 public:
  // `tooltips` (optional) gives each key's label.
  explicit PlaceholderButtons(const QStringList& keys, const QStringList& tooltips = {}, QWidget* parent = nullptr);
  int count() const { return keys_.size(); }
  const QStringList& keys() const { return keys_; }
  // Clicks the button of `key` as the user does; false when there is none.
  bool click(const QString& key);

 signals:
  void chosen(const QString& key);

 private:
  QStringList keys_;
};

}  // namespace korindala::documents
