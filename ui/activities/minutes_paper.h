#pragma once

#include <QByteArray>
#include <QString>

#include "foundation/form_records.h"
#include "foundation/settings.h"

namespace korindala::pdf {
class PdfCanvas;
}

namespace korindala::activities {

// The procès-verbal of a meeting (its row or its form's values) on A4 portrait pages with the
// office's letterhead and footer: heading, type, date, time, place and convocation, then the
// agenda, attendance and quorum, the minutes and the decisions over as many pages as they need,
// and the signature lines of the president and the secretary kept together at the end. Each
// footer carries "Procès-verbal du {date} — page n/N".
void layout_minutes(pdf::PdfCanvas& canvas, const foundation::FormValues& meeting,
                    const foundation::SettingsMap& settings);
QByteArray render_minutes_pdf(const foundation::FormValues& meeting, const foundation::SettingsMap& settings);

// "PROCES_VERBAL_{date}.pdf" ("PROCES_VERBAL.pdf" without a date).
QString minutes_file_name(const foundation::FormValues& meeting);

}  // namespace korindala::activities
