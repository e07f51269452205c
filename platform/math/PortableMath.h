#pragma once

// Elementary functions that give the same float, bit for bit, on every platform the game runs on.
// The C libraries disagree in the last bit (glibc on the desktop, musl in the browser build), and
// a flight is a long chain of such results: one bit apart at take-off is a different flight a
// minute later. These use only IEEE double arithmetic (+ - * / sqrt, exact conversions), which
// every target rounds the same way, and round once to float at the end, so they are also at
// least as accurate as the float functions of the C libraries (well under one float ulp).
//
// Anything whose result moves an object or decides what happens in play uses these, through
// Mathf; sound synthesis and drawing may keep the C library's.
namespace engine::portable {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Exp2(float x);
float Log(float x);
float Log2(float x);
float Log10(float x);
float Pow(float base, float exponent);

}  // namespace engine::portable
