// Pieces shared by the files of the SDL backend.
#pragma once

#include <SDL.h>

// ---- window.cpp ----
SDL_Renderer* CanvasRenderer();  // null until the graphics are open
float CanvasWidth();
float CanvasHeight();
void PumpEvents();
void ShutdownGraphics();

// ---- drawing.cpp ----
void ApplyViewport();  // again after the canvas scale changed
void DropTextures();   // the renderer lost them; they are rebuilt when next drawn

// ---- audio.cpp ----
void ShutdownAudio();

// ---- system.cpp ----
void ShutdownPlatform();  // audio, graphics, SDL; safe to call more than once
