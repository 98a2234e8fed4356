// The page's canvas: 640 x 480 pixels showing the graphics surface or the text screen.
#pragma once

// Takes the page's canvas for the program and blackens it.
void webCanvasOpen();

// Draws what the program shows now onto the canvas.
void webCanvasPresent();
