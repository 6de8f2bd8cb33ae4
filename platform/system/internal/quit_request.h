// Application quit as the games ask for it (the back key on a menu): a request the frame loop
// reads at the end of the frame, so the current frame still finishes.
#pragma once

namespace zv::sys {

class QuitRequest {
 public:
  void request(int exitCode = 0) {
    requested_ = true;
    exitCode_ = exitCode;
  }
  bool requested() const { return requested_; }
  int exitCode() const { return exitCode_; }

 private:
  bool requested_ = false;
  int exitCode_ = 0;
};

}  // namespace zv::sys
