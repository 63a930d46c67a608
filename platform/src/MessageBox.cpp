#include <platform/MessageBox.h>

#include <mutex>

namespace platform {
namespace {

struct State {
  std::mutex lock;
  MessageBoxResponder responder;
  std::vector<MessageBoxCall> log;
  std::vector<unsigned> beeps;
};

State& state() {
  static State s;
  return s;
}

int defaultAnswer(unsigned type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

}  // namespace

int MessageBox(void*, const char* text, const char* caption, unsigned type) {
  MessageBoxCall call{text ? text : "", caption ? caption : "", type};
  MessageBoxResponder responder;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    state().log.push_back(call);
    responder = state().responder;
  }
  return responder ? responder(call) : defaultAnswer(type);
}

void setMessageBoxResponder(MessageBoxResponder responder) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().responder = std::move(responder);
}

std::vector<MessageBoxCall> messageBoxLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().log;
}

void clearMessageBoxLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().log.clear();
}

void MessageBeep(unsigned type) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().beeps.push_back(type);
}

std::vector<unsigned> beepLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().beeps;
}

void clearBeepLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().beeps.clear();
}

}  // namespace platform
