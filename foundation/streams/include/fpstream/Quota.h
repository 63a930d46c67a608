#pragma once
// The undefined value of heights, coordinates, angles and distances, and its
// two tests. Inline, so that every surveying library compiles its own copy.
//
// No parser of the system produces NaN or infinity (the number module reads
// decimal notation only), so the NaN rules below only matter for values
// computed by the caller.

// Stored in every unset height, coordinate, angle and distance, and written
// to files unchanged (bit pattern 0x6981C46EB7771399).
inline constexpr double VALORE_INDEFINITO = 1.7e200;

// The threshold of the tests (bit pattern 0x6971C46EB7771399).
inline constexpr double SOGLIA_INDEFINITO = 8.5e199;

// True below the threshold, and for NaN; exactly 8.5e199 is not defined.
inline bool QuotaDefinita(double x) { return !(x >= SOGLIA_INDEFINITO); }

// True above the threshold; false for NaN and for exactly 8.5e199.
inline bool QuotaIndefinita(double x) { return x > SOGLIA_INDEFINITO; }
