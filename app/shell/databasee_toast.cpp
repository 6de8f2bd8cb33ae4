// The hub's toast: a message for 2 seconds, dropped while another one shows.
#include "app/shell/databasee.h"

namespace zv::app {

void databasee::bildirim(const std::string& message) { toast.show(*this, message); }
void databasee::debug_kapat() { toast.hide(); }

}  // namespace zv::app
