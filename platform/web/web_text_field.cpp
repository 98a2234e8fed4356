// The text field's half of the seam in the page: the page told when a field waits, the pads told its text.
#include <emscripten.h>

#include <string>

#include "platform/platform.h"
#include "platform/speech/announcer.h"
#include "platform/web/web_events.h"
#include "platform/web/web_pad.h"

namespace {

bool waiting = false;

// The page raises or drops the phone's keyboard (platform/web/page/web_touch.js).
EM_JS(void, tellPage, (int on), { Module.kestrano.textField(on); });

}  // namespace

void platformTextFieldWaiting(const std::string& text) {
    announcerFieldWaiting(text);
    webPadTextFieldWaiting(text, webEventsKeysPending());
    if (waiting) return;
    waiting = true;
    tellPage(1);
}

void platformTextFieldDone() {
    waiting = false;
    announcerFieldDone();
    webPadTextFieldDone();
    tellPage(0);
}
