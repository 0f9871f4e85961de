/*
 * Checks the till's closing rules through the stores and the database, without a screen. The tests
 * write a small cash book with sell and entry, close days through till_, then compare the outcomes
 * with literal figures and with rows read back by SQL. CashStore writes the entries and TillStore
 * records the closings; the two meet in the database, so a day closed through till_ is refused by
 * cash_ at the next write. Entries are named by bare ids such as 1 or 5, so the order of the
 * writes decides what each number means. Today's date settles which days may be closed and what
 * date a counter-entry gets.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "documents/till_rules.h"
#include "foundation/audit.h"
#include "till_fixture.h"

namespace korindala::documents {
namespace {

using foundation::CoreError;
using foundation::Row;

class TillClosingTest : public testing::TillTest {
 protected:
  // The 10th: two sales, an expense, a sale dated the 11th, a special receipt, a sale deleted,
  // another sale; serials 1 to 7 follow the entries.
  void busy_tenth() {
    ASSERT_EQ(sell("2026-03-10", "DOC_RESIDENCE", 2).receipt_number, "REC/2026/00001");
    ASSERT_TRUE(sell("2026-03-10", "SERVICE_PHOTOCOPIE", 1, cash::kMobileMoney).stored);
    ASSERT_TRUE(entry(cash::kDepense, "2026-03-10", "15000", "Rame de papier").stored);
    ASSERT_TRUE(sell("2026-03-11").stored);
    ASSERT_EQ(entry(cash::kRecetteParticuliere, "2026-03-10", "5000", "Don").receipt_number, "REC/2026/00005");
    // Sold and deleted before the last sale, so number 6 is missing inside the range and not at
    // its end. The next sale still takes 7, which shows that a deleted number is not given out
    // again.
    const cash::Outcome doomed = sell("2026-03-10");
    cash_.delete_entry(stored(doomed.id), keeper_.id);
    ASSERT_EQ(sell("2026-03-10", "SERVICE_PHOTOCOPIE", 3).receipt_number, "REC/2026/00007");
  }
  // The whole cash book as text, to show that a refusal changed nothing.
  QString book() const {
    QStringList rows;
    for (const Row r : query("SELECT * FROM cash_entries ORDER BY id")) rows << QStringList(r.to_text_map().values()).join('|');
    return rows.join('\n');
  }
};

// Five entries remain on the 10th: ids 1, 2, 3, 5 and 7. Receipts are 1000 + 200 + 5000 + 600 =
// 6800 and the balance is 6800 - 15000 = -8200, so a day may close below zero.
TEST_F(TillClosingTest, AClosingRecordsTheDaysTotalsReceiptRangeGapsDeletionsAndSeal) {
  busy_tenth();
  const ClosingOutcome out = close("2026-03-10");
  ASSERT_TRUE(out.stored) << out.message.toStdString();
  ASSERT_EQ(out.closings.size(), 1u);
  const TillClosing& c = out.closings.front();
  EXPECT_EQ(c.entry_count, 5);
  EXPECT_EQ(c.receipts, 6800);
  EXPECT_EQ(c.expenses, 15000);
  EXPECT_EQ(c.balance(), -8200);

  // Grouped by label: the expense has no line here, and photocopies add up the Mobile Money sale
  // and the last one, 1 + 3 copies for 200 + 600.
  ASSERT_EQ(c.by_service.size(), 3u);
  EXPECT_EQ(c.by_service[0].label, "Certificat de résidence");
  EXPECT_EQ(c.by_service[0].count, 2);
  EXPECT_EQ(c.by_service[0].total, 1000);
  EXPECT_EQ(c.by_service[1].label, "Contribution communautaire (recette particulière)");
  EXPECT_EQ(c.by_service[1].total, 5000);
  EXPECT_EQ(c.by_service[2].label, "Photocopie ou impression");
  EXPECT_EQ(c.by_service[2].count, 4);
  EXPECT_EQ(c.by_service[2].total, 800);
  // The same day split by payment: cash takes 1000 + 5000 + 600 = 6600 and the whole expense,
  // Mobile Money the single copy at 200. Together the receipts give 6800 again.
  ASSERT_EQ(c.by_method.size(), 2u);
  EXPECT_EQ(c.by_method[0].method, "Espèces");
  EXPECT_EQ(c.by_method[0].receipts, 6600);
  EXPECT_EQ(c.by_method[0].expenses, 15000);
  EXPECT_EQ(c.by_method[1].method, "Mobile Money");
  EXPECT_EQ(c.by_method[1].receipts, 200);

  EXPECT_EQ(c.first_receipt, "REC/2026/00001");
  EXPECT_EQ(c.last_receipt, "REC/2026/00007");
  // Between 1 and 7 the day holds receipts 1, 2, 5 and 7, so 3, 4 and 6 need an explanation, and
  // each has a different one: an expense, another day's sale, a deletion.
  ASSERT_EQ(c.gaps.size(), 3u);
  EXPECT_EQ(c.gaps[0].number, "REC/2026/00003");
  EXPECT_EQ(c.gaps[0].reason, "dépense n° 3 du 10/03/2026 (une dépense n’a pas de reçu)");
  EXPECT_EQ(c.gaps[1].number, "REC/2026/00004");
  EXPECT_EQ(c.gaps[1].reason, "reçu daté du 11/03/2026 (écriture n° 4)");
  EXPECT_EQ(c.gaps[2].number, "REC/2026/00006");
  EXPECT_TRUE(c.gaps[2].reason.startsWith("reçu supprimé le ")) << c.gaps[2].reason.toStdString();
  EXPECT_TRUE(c.gaps[2].reason.contains("par RAZAFY Vola (écriture n° 6, « Photocopie ou impression »)"))
      << c.gaps[2].reason.toStdString();
  ASSERT_EQ(c.deleted.size(), 1u);
  EXPECT_EQ(c.deleted[0].id, 6);
  EXPECT_EQ(c.deleted[0].receipt_number, "REC/2026/00006");
  EXPECT_EQ(c.deleted[0].amount, 200);
  EXPECT_EQ(c.deleted[0].deleted_by, "RAZAFY Vola");
  EXPECT_EQ(c.cashier_name, "RAZAFY Vola");
  EXPECT_EQ(c.cashier_id, keeper_.id);

  // The seal is the link of the closing's own journal row, which carries the closing's hash.
  const Row journal = last_audit();
  EXPECT_EQ(journal.text("action"), "CLOTURE");
  EXPECT_EQ(journal.text("entity"), "CAISSE");
  EXPECT_EQ(journal.text("entity_id"), "2026-03-10");
  EXPECT_EQ(journal.integer("record_id"), c.id);
  EXPECT_EQ(c.journal_id, journal.integer("id"));
  EXPECT_EQ(c.seal, journal.text("chain_hash"));
  // The hash is worked out again in SQL from the stored columns, in this exact order, so a column
  // added, dropped or moved on one side makes the two differ. No WHERE is needed while the table
  // holds one closing.
  EXPECT_EQ(journal.text("record_hash"),
            one("SELECT korindala_hash('cloture',id,closing_date,entry_count,receipts_total,expenses_total,balance,"
                "by_service_json,by_method_json,first_receipt,last_receipt,gaps_json,deleted_json,entries_digest,"
                "cashier_id,cashier_name,closed_at) h FROM cash_closings")
                .text("h"));
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{4}( [0-9A-F]{4}){3}$").match(c.printed_seal()).hasMatch())
      << c.printed_seal().toStdString();
  // Undoing the spacing and the case gives the first 16 characters of the seal, so the printed
  // form can be matched with the stored one.
  EXPECT_EQ(c.printed_seal().remove(' ').toLower(), c.seal.left(16));
  EXPECT_TRUE(out.message.contains(c.printed_seal())) << out.message.toStdString();

  // Read back as stored.
  const std::optional<TillClosing> back = till_.closing("2026-03-10");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gaps.size(), 3u);
  EXPECT_EQ(back->by_service[2].count, 4);
  EXPECT_EQ(back->deleted[0].label, "Photocopie ou impression");
  EXPECT_EQ(back->printed_seal(), c.printed_seal());
}

// Tries six writes that touch a closed day and expects for each the refusal text, an unchanged
// book and no new journal row.
TEST_F(TillClosingTest, AClosedDayRefusesEveryWriteAtTheStore) {
  busy_tenth();
  ASSERT_TRUE(close("2026-03-10").stored);
  const QString before = book();
  const qint64 journal = journal_rows();
  const auto edit = [&](qint64 id, const char* key, const char* value) {
    foundation::FormValues v = CashStore::entry_values(stored(id));
    v[key] = value;
    return cash_.save_entry(v, id, keeper_.id).message;
  };
  struct Case {
    const char* name;
    std::function<QString()> run;
    QString message;
  };
  // An edit is refused from both sides: entry 5 may not leave the 10th, nor may entry 4 enter it
  // from the 11th.
  const Case cases[] = {
      {"edit", [&] { return edit(1, "label", "Autre"); },
       "La caisse du 10/03/2026 est clôturée : cette écriture ne peut plus être modifiée. Corrigez-la par une "
       "contre-écriture."},
      {"edit its date away", [&] { return edit(5, "entry_date", "2026-03-12"); },
       till::refusal(till::EntryAction::Edit, {"2026-03-10", true, false, {}})},
      {"delete",
       [&] {
         // delete_entry reports a refusal by throwing, while the other writes return a message;
         // the catch brings both to text. An accepted delete gives an empty string, which fails
         // the comparison.
         try {
           cash_.delete_entry(stored(5), keeper_.id);
         } catch (const CoreError& e) {
           return e.text();
         }
         return QString();
       },
       "La caisse du 10/03/2026 est clôturée : cette écriture ne peut plus être supprimée. Annulez-la par une "
       "contre-écriture."},
      {"new entry", [&] { return entry(cash::kDepense, "2026-03-10", "100").message; },
       "La caisse du 10/03/2026 est clôturée : aucune écriture ne peut plus y être datée. Choisissez un jour dont la "
       "caisse est ouverte."},
      {"sale", [&] { return sell("2026-03-10").message; }, till::new_entry_refusal("2026-03-10")},
      {"move into it", [&] { return edit(4, "entry_date", "2026-03-10"); },
       "La caisse du 10/03/2026 est clôturée : une écriture ne peut pas y être déplacée."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), c.message);
    EXPECT_EQ(book(), before);
    EXPECT_EQ(journal_rows(), journal);
  }
  // sell fills the cart before it calls checkout, so what the refused sale put there is dropped.
  cash_.cart().clear();

  // The loaded book tells the screen the same, before any click.
  cash_.load();
  for (int i = 0; i < cash_.entry_count(); ++i) {
    const Row e = cash_.entry(i);
    SCOPED_TRACE(e.integer("id"));
    const bool closed = e.text("entry_date") == "2026-03-10";
    EXPECT_EQ(cash_.refusal(i, till::EntryAction::Edit).isEmpty(), !closed);
    EXPECT_EQ(cash_.refusal(i, till::EntryAction::Delete).isEmpty(), !closed);
    // A counter-entry is open to entries of closed and open days alike, because it adds a new
    // entry and leaves the old one as it is.
    EXPECT_TRUE(cash_.refusal(i, till::EntryAction::CounterEntry).isEmpty());
  }
  EXPECT_TRUE(cash_.day_closed("2026-03-10"));
  EXPECT_FALSE(cash_.day_closed("2026-03-11"));
  // The open day next to it is still kept as usual.
  EXPECT_EQ(edit(4, "label", "Photocopies"), cash::kEntrySaved);
}

// Entry 1 belongs to the closed 10th, so it is cancelled by a new entry of -1000 dated today, the
// 12th, with the next serial, 8. The type stays RECETTE and the sign turns, so the two add up to
// zero in receipts.
TEST_F(TillClosingTest, ACounterEntryCorrectsAClosedDayWithItsOwnNumber) {
  busy_tenth();
  ASSERT_TRUE(close("2026-03-10").stored);
  const cash::Outcome counter = cash_.counter_entry(1, keeper_.id);
  ASSERT_TRUE(counter.stored) << counter.message.toStdString();
  EXPECT_EQ(counter.receipt_number, "REC/2026/00008");
  EXPECT_EQ(counter.message, "Contre-écriture enregistrée sous REC/2026/00008 : elle annule l’écriture n° 1.");
  const Row c = stored(counter.id), original = stored(1);
  EXPECT_EQ(c.text("entry_type"), "RECETTE");
  EXPECT_EQ(c.text("entry_date"), "2026-03-12");
  EXPECT_EQ(c.number("amount"), -1000);
  EXPECT_EQ(c.text("label"), "Annulation de REC/2026/00001");
  EXPECT_EQ(c.integer("cancels_entry_id"), 1);
  EXPECT_EQ(c.text("payer_name"), original.text("payer_name"));
  EXPECT_TRUE(c.text("items_json").contains(R"("total":-1000)")) << c.text("items_json").toStdString();
  const Row journal = last_audit();
  EXPECT_EQ(journal.text("action"), "CONTRE_ECRITURE");
  EXPECT_EQ(journal.integer("record_id"), counter.id);
  EXPECT_EQ(foundation::journal_action_label("CONTRE_ECRITURE"), "Contre-écriture");

  struct Case {
    const char* name;
    qint64 id;
    QString message;
  };
  const Case refused[] = {
      {"cancelled twice", 1, "Cette écriture est déjà annulée par la contre-écriture REC/2026/00008."},
      {"a counter-entry's counter-entry", counter.id,
       "Une contre-écriture ne s’annule pas par une autre : supprimez-la tant que sa caisse est ouverte."},
  };
  for (const Case& r : refused) {
    SCOPED_TRACE(r.name);
    const qint64 entries = entry_count();
    const cash::Outcome out = cash_.counter_entry(r.id, keeper_.id);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.message, r.message);
    EXPECT_EQ(entry_count(), entries);
  }
  foundation::FormValues v = CashStore::entry_values(c);
  v["notes"] = "retouche";
  EXPECT_EQ(cash_.save_entry(v, counter.id, keeper_.id).message,
            "Une contre-écriture ne se modifie pas : supprimez-la tant que sa caisse est ouverte, puis passez-en une "
            "autre.");

  // An expense's counter-entry has no receipt; once today is closed the next one goes to tomorrow.
  const cash::Outcome expense = cash_.counter_entry(3, keeper_.id);
  ASSERT_TRUE(expense.stored);
  EXPECT_EQ(expense.receipt_number, "");
  EXPECT_EQ(stored(expense.id).text("label"), "Annulation de la dépense n° 3 du 10/03/2026");
  EXPECT_EQ(stored(expense.id).number("amount"), -15000);
  EXPECT_EQ(stored(expense.id).text("entry_type"), "DEPENSE");
  ASSERT_TRUE(close("2026-03-12").stored);
  const cash::Outcome tomorrow = cash_.counter_entry(5, keeper_.id);
  ASSERT_TRUE(tomorrow.stored);
  EXPECT_EQ(stored(tomorrow.id).text("entry_date"), "2026-03-13");

  // On an open day the pair is undone by deleting the counter-entry first.
  const cash::Outcome open_counter = cash_.counter_entry(4, keeper_.id);
  ASSERT_TRUE(open_counter.stored);
  // While the counter-entry exists the original cannot go, or the -200 would be left with nothing
  // to cancel; the order of the two deletes below therefore matters.
  EXPECT_THROW(cash_.delete_entry(stored(4), keeper_.id), CoreError);
  cash_.delete_entry(stored(open_counter.id), keeper_.id);
  cash_.delete_entry(stored(4), keeper_.id);
  cash_.load();
  // Entry 4 and its counter-entry are gone, so 800 is left of the 10th's receipts after the two
  // cancellations. The -15000 is an expense and does not enter this sum.
  EXPECT_EQ(cash_.totals().receipts, 6800 - 1000 - 5000);
}

// Each role gets a day of its own, in rising order, so that is_closed tells what this role did.
// close_up_to for ADMIN and SECRETAIRE reaches back to days already closed and leaves the 3rd and
// 4th open for the roles that must be refused.
TEST_F(TillClosingTest, OnlyTheAdministratorAndTheSecretaryCloseTheTill) {
  for (const char* day : {"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04"}) sell(day);
  struct Case {
    const char* role;
    const char* day;
    bool closes;
  };
  const Case cases[] = {{"ADMIN", "2026-03-01", true},
                        {"SECRETAIRE", "2026-03-02", true},
                        {"AGENT", "2026-03-03", false},
                        {"LECTURE", "2026-03-04", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    foundation::SessionUser user = testing::user_with_role(c.role);
    EXPECT_EQ(till::may_close(user), c.closes);
    const ClosingOutcome one = till_.close_day(c.day, user);
    const ClosingOutcome upto = till_.close_up_to(c.day, user);
    EXPECT_EQ(one.stored, c.closes);
    if (!c.closes) {
      EXPECT_EQ(one.message, till::kCloseRoleRefusal);
      EXPECT_EQ(upto.message, till::kCloseRoleRefusal);
    }
    EXPECT_EQ(till::is_closed(c.day), c.closes);
  }
}

// The 12th is today, so it does not count as past and the banner speaks of three days out of four;
// closing up to a date does take it.
TEST_F(TillClosingTest, ClosingUpToADateClosesEveryOpenDayWithEntriesAndTheBannerSaysWhich) {
  for (const char* day : {"2026-03-05", "2026-03-08", "2026-03-10", "2026-03-12"}) sell(day);
  const till::UnclosedDays open = till::unclosed_past_days("2026-03-12");
  EXPECT_EQ(open.count, 3);
  EXPECT_EQ(open.oldest, "2026-03-05");
  EXPECT_EQ(open.newest, "2026-03-10");
  EXPECT_EQ(till::unclosed_banner_text(open),
            "La caisse de 3 jours passés n’est pas clôturée (du 05/03/2026 au 10/03/2026). Clôturez-la et rangez le "
            "procès-verbal imprimé dans le classeur du bureau.");
  EXPECT_EQ(till_.days_to_close("2026-03-09"), (QStringList{"2026-03-05", "2026-03-08"}));

  const ClosingOutcome out = till_.close_up_to("2026-03-20", keeper_);
  ASSERT_TRUE(out.stored) << out.message.toStdString();
  ASSERT_EQ(out.closings.size(), 4u);  // up to today, never beyond
  EXPECT_EQ(out.closings.back().day, "2026-03-12");
  EXPECT_NE(out.closings[0].seal, out.closings[1].seal);
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM audit_logs WHERE action='CLOTURE'"), 4);
  // Counts the closings whose journal row holds both their id and their seal; 4 means that none of
  // them is mismatched.
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM cash_closings c JOIN audit_logs a ON a.id=c.journal_id "
                  "WHERE a.chain_hash=c.seal AND a.record_id=c.id"),
            4);
  EXPECT_EQ(out.message, "4 journées clôturées, du 05/03/2026 au 12/03/2026. Imprimez les procès-verbaux de "
                         "clôture, faites-les signer et rangez-les dans le classeur du bureau.");
  EXPECT_FALSE(till::unclosed_past_days("2026-03-13").any());
  EXPECT_EQ(till::first_open_day("2026-03-12"), "2026-03-13");

  struct Case {
    const char* name;
    ClosingOutcome out;
    QString message;
  };
  // The calls run while the array is built, after all four days are closed; the loop compares the
  // kept outcomes. The last one gives the date as day/month/year, which is refused: the store
  // expects year-month-day.
  const Case refused[] = {
      {"closed", close("2026-03-10"), "La caisse du 10/03/2026 est déjà clôturée."},
      {"to come", close("2026-03-13"),
       "Le 13/03/2026 n’est pas encore arrivé : on ne clôture que la caisse d’une journée commencée."},
      {"nothing left", till_.close_up_to("2026-03-12", keeper_),
       "Aucune journée à clôturer jusqu’au 12/03/2026 : chaque journée qui a des écritures est déjà clôturée."},
      {"no date", close("12/03/2026"), "Choisissez une date valide (jour, mois et année) pour la clôture."},
  };
  for (const Case& r : refused) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(r.out.stored);
    EXPECT_EQ(r.out.message, r.message);
  }
  // A day without entries is closed on its own, with nothing in it.
  const ClosingOutcome empty = close("2026-03-11");
  ASSERT_TRUE(empty.stored);
  EXPECT_EQ(empty.closings.front().entry_count, 0);
  EXPECT_EQ(empty.closings.front().first_receipt, "");
}

// March holds eight entries: five on the 10th, one on the 11th and two on the 12th. The sales of
// 28 February and 1 April stand just outside the month and would show in the totals if a bound
// were off by a day.
TEST_F(TillClosingTest, TheMonthlyReportAddsUp) {
  busy_tenth();
  sell("2026-02-28");
  sell("2026-03-12", "DOC_RESIDENCE", 1, cash::kMobileMoney);
  entry(cash::kDepense, "2026-03-12", "700");
  sell("2026-04-01");
  ASSERT_TRUE(close("2026-03-10").stored);
  const MonthlyCashReport report = till_.monthly_report(2026, 3);
  ASSERT_EQ(report.days.size(), 3u);
  EXPECT_EQ(report.days[0].day, "2026-03-10");
  EXPECT_TRUE(report.days[0].closed);
  EXPECT_EQ(report.days[0].seal, till_.closing("2026-03-10")->printed_seal());
  EXPECT_EQ(report.days[0].cashier_name, "RAZAFY Vola");
  EXPECT_EQ(report.days[1].day, "2026-03-11");
  EXPECT_FALSE(report.days[1].closed);
  EXPECT_EQ(report.closed_days(), 1);
  EXPECT_EQ(report.open_days(), 2);
  EXPECT_EQ(report.receipts, 6800 + 200 + 500);
  EXPECT_EQ(report.expenses, 15000 + 700);
  // The same entries are summed by day, by service and by method, and the three must agree. The
  // amounts are whole, so exact comparison of doubles holds.
  double days = 0, services = 0, methods = 0, method_expenses = 0;
  for (const MonthDay& d : report.days) days += d.receipts;
  for (const ServiceTotal& s : report.by_service) services += s.total;
  for (const MethodTotal& m : report.by_method) methods += m.receipts, method_expenses += m.expenses;
  EXPECT_EQ(days, report.receipts);
  EXPECT_EQ(services, report.receipts);
  EXPECT_EQ(methods, report.receipts);
  EXPECT_EQ(method_expenses, report.expenses);
  EXPECT_EQ(report.entry_count, 8);
}

}  // namespace
}  // namespace korindala::documents
