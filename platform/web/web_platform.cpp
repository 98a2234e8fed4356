// Starts and ends the page's platform: the saved folder, the canvas, the keys, and the page's closing line.
#include "platform/web/web_platform.h"

#include "platform/web/web_canvas.h"
#include "platform/web/web_events.h"
#include "platform/web/web_files.h"
#include "platform/web/web_page.h"
#include "platform/web/web_pad.h"

void webPlatformOpen(bool scratch) {
    webFilesOpen(scratch);
    webCanvasOpen();
    webEventsStart();
    webPadStart();
    webPageSetState("running");
}

void webPlatformClose(int status) {
    webCanvasPresent();
    webEventsStop();
    webPadStop();
    webPageShowLine(status == 0 ? "KESTRANO has ended." : "KESTRANO has ended after an error.");
    webPageSetState("ended");  // the last word: the page may say more of the end
}
