#pragma once

#include "activities/meeting_store.h"
#include "foundation/components/register_page.h"
#include "foundation/settings.h"

namespace korindala::activities {

class MeetingDialog;

// "Réunions & procès-verbaux": the register of meetings, its search, the meeting form with the
// minutes, deletion, and each meeting's procès-verbal as a PDF or on the printer.
class MeetingsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Column { Date, Type, Subject, Attendees, Quorum, Status };

  MeetingsScreen(const foundation::SessionUser& user, foundation::SettingsMap settings, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  // The form of a listed meeting; read only for a user who may not write.
  MeetingDialog* open_edit(int index);
  void remove(int index);
  // The procès-verbal of a meeting: saved through the PDF dialog, or printed. Answers the
  // failure's text, '' when done or cancelled.
  QString minutes_paper(const FormValues& meeting, bool print) const;

  const MeetingStore& store() const { return store_; }

 private:
  MeetingDialog* open_form(const foundation::Row& row);
  void paper_of_row(int index, bool print);

  MeetingStore store_;
  foundation::SettingsMap settings_;
};

}  // namespace korindala::activities
