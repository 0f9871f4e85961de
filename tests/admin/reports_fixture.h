#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "support/database_test.h"
#include "support/sample_census.h"
#include "support/sample_reports.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace korindala::testing {

// A fresh, seeded database per test, on a fixed day (2026-03-05, midday UTC).
class ReportsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fix_now("2026-03-05T12:00:00Z");
  }

  // Writes bytes into the scratch folder; returns the path.
  QString write_scratch(const QByteArray& bytes, const QString& name) {
    std::filesystem::create_directories(scratch());
    const QString path = scratch_path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QString scratch_path(const QString& name) const {
    return QString::fromStdString((scratch() / name.toStdString()).string());
  }
};

// One word of a real PDF as pdftotext -bbox gives it: page, text and box in points.
struct PdfWord {
  int page = 0;
  QString text;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

inline QString run_tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline std::vector<PdfWord> pdf_words(const QString& path) {
  static const QRegularExpression token(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> out;
  int page = 0;
  const QString xml = run_tool("pdftotext", {"-bbox", path, "-"});
  for (auto it = token.globalMatch(xml); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    QString text = m.captured(5);
    text.replace("&amp;", "&").replace("&quot;", "\"").replace("&apos;", "'").replace("&lt;", "<").replace("&gt;", ">");
    out.push_back({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                   m.captured(4).toDouble()});
  }
  return out;
}

// The text of one page (1-based) in reading order, with its layout kept.
inline QString pdf_page_text(const QString& path, int page) {
  return run_tool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

inline int pdf_page_count(const QString& path) {
  static const QRegularExpression pages(R"(Pages:\s+(\d+))");
  return pages.match(run_tool("pdfinfo", {path})).captured(1).toInt();
}

}  // namespace korindala::testing
