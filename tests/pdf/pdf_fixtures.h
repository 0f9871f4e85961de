#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "documents/pdf/document_layout.h"
#include "foundation/paper/recording_canvas.h"
#include "foundation/settings.h"

namespace korindala::pdf::testing {

// A square PNG data URL with a transparent margin around a coloured disc.
QString transparent_png_url(QColor color, int size = 48);

// The fokontany of the tests; with `images`, the three logos, signature and stamp are set.
foundation::SettingsMap sample_settings(bool images);

documents::DocumentTemplate make_template(const QString& code, const QString& name, const QString& body);

// A paper for `tmpl` with the settings' keys as values, number FKT/2026/00042 of 2026-03-05.
DocumentPaper make_paper(const documents::DocumentTemplate& tmpl, const foundation::SettingsMap& settings,
                         const QString& layout = QString());

// `count` short paragraphs: "Ligne 1", "Ligne 2"… one per body line.
QString numbered_lines(int count);

// Collects the diagnostic log's warnings while alive.
class WarningWatcher {
 public:
  WarningWatcher();
  ~WarningWatcher();
  WarningWatcher(const WarningWatcher&) = delete;
  WarningWatcher& operator=(const WarningWatcher&) = delete;
  bool saw(const QString& text) const;
  const QStringList& lines() const { return lines_; }

 private:
  QStringList lines_;
};

// The text operations of one page, in drawing order.
std::vector<RecordedOp> texts_on_page(const RecordingCanvas& canvas, int page);

}  // namespace korindala::pdf::testing
