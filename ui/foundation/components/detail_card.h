#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "foundation/components/card.h"

namespace korindala::ui {

// A card of label → value lines, as in record details and profiles. Lines usually come from
// the record's field table (RecordSpec::line), so labels and shown values match the form.
class DetailCard : public Card {
  Q_OBJECT
 public:
  using Lines = std::vector<std::pair<QString, QString>>;
  DetailCard(const QString& title, const Lines& lines, QWidget* parent = nullptr);
  QString title() const { return title_; }
  // The value shown for `label` ('' when there is no such line).
  QString value(const QString& label) const;

 private:
  QString title_;
  Lines lines_;
};

// `text`, or "—" when it is blank.
QString or_dash(const QString& text);

}  // namespace korindala::ui
