#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "documents/till_store.h"
#include "foundation/components/modal.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/settings.h"

class QVBoxLayout;

namespace korindala::ui {
class Button;
class MessageArea;
class SelectInput;
}  // namespace korindala::ui

namespace korindala::documents {

// A till paper ready to leave the office: what it holds, then "Enregistrer le PDF" (the save
// dialog) and "Imprimer" (the system print dialog), both from the one laid-out paper, made
// when first asked for.
class TillPaperDialog : public ui::Modal {
  Q_OBJECT
 public:
  ui::Button* save_button() const { return save_; }
  ui::Button* print_button() const { return print_; }
  ui::MessageArea* status() const { return status_; }
  // The paper as PDF (laid out now when it was not yet). Throws CoreError.
  const QByteArray& pdf();
  QString file_name() const { return file_name_; }

  void save();
  void print();

 protected:
  struct Texts {
    QString saved;    // "Procès-verbal enregistré : " before the path
    QString printed;  // "Procès-verbal envoyé à l’imprimante."
  };
  TillPaperDialog(QWidget* anchor, const QString& title, Texts texts);
  // What the buttons save and print from now on: the paper is laid out when first needed.
  void set_paper(std::function<pdf::LaidOutPaper()> lay_out, const QString& file_name);
  // Where the dialog's own content goes, above the status line.
  QVBoxLayout* content() const { return content_; }

 private:
  const pdf::LaidOutPaper& paper();

  Texts texts_;
  std::function<pdf::LaidOutPaper()> lay_out_;
  std::optional<pdf::LaidOutPaper> paper_;
  std::optional<QByteArray> pdf_;
  QString file_name_;
  QVBoxLayout* content_;
  ui::MessageArea* status_;
  ui::Button* save_;
  ui::Button* print_;
};

// "Procès-verbal de clôture": the closings just stored (or a closed day's, again), each day
// with its figures and the seal the paper prints, and what to do with the signed paper.
class ClosingPaperDialog : public TillPaperDialog {
  Q_OBJECT
 public:
  ClosingPaperDialog(QWidget* anchor, std::vector<TillClosing> closings, const foundation::SettingsMap& settings);
  const std::vector<TillClosing>& closings() const { return closings_; }

 private:
  std::vector<TillClosing> closings_;
};

// "Rapport mensuel de caisse": a month of the cash book (those that hold entries, newest
// first, and the current one), its days and totals, saved or printed for the commune.
class MonthlyReportDialog : public TillPaperDialog {
  Q_OBJECT
 public:
  // `months` as "YYYY-MM".
  MonthlyReportDialog(QWidget* anchor, QStringList months, const foundation::SettingsMap& settings);

  ui::SelectInput* month_input() const { return month_; }
  const MonthlyCashReport& report() const { return report_; }
  // Reads `month` ("YYYY-MM") and shows its figures.
  void show_month(const QString& month);

 private:
  foundation::SettingsMap settings_;
  QString currency_;
  ui::SelectInput* month_;
  QWidget* figures_ = nullptr;
  MonthlyCashReport report_;
};

// "mars 2026" for "2026-03".
QString month_label(const QString& month);

}  // namespace korindala::documents
