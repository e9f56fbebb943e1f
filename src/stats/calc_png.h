#pragma once

#include <QImage>
#include <string>
#include <string_view>

#include <span>
#include "canvas/canvas.h"

#include "core/point.h"

// What the window shows after Read and Calc of the points on its client area: a fresh
// layout with the points' markers, then Calc's picture over it. For a set without a line
// Calc raises its RealError and the fresh square with the markers stays, as in the window.
void DrawReadAndCalc(Canvas& canvas, std::span<const Point> points, std::string_view decimalSymbol);

// The canvas's client area as an RGB image in the canvas's own pixels (one per client
// pixel at a device pixel ratio of 1).
QImage ClientPicture(const Canvas& canvas);

// Writes the canvas's client area to path as a PNG. An existing file is replaced only once
// the new one is complete on the disk; a failed write raises the IOError of the failing call.
void WritePng(const std::string& path, const Canvas& canvas);

// Draws what the window shows after Read and Calc of points on a client area of
// width × height and writes it to path as a PNG; returns the message of a failed write, or
// "" once the picture is on the disk.
std::string WriteCalcPng(const std::string& path, int width, int height,
                         std::span<const Point> points);
