/*
 * Fills an in-memory field book for benchmarks to save or read back. Libretto nests jobs, stations
 * and points, reserving each of these arrays at its final length before adding to it, and fills
 * each new element through the pointer its Add call returns. Orientation points belong to the book
 * itself, not to a job.
 */
#pragma once
// The field book of the benchmarks: 100,000 points (10 jobs of 100 stations
// of 100 points) and 100 orientation points.

#include <qvr3dtlc/LibCmp.h>

#include <string>

namespace {

constexpr int kJob = 10;
constexpr int kSta = 100;
constexpr int kPun = 100;

std::string Nome(const char* prefisso, int i) {
  std::string n(prefisso);
  n += std::to_string(i);
  return n;
}

void Elemento(CEgn& e, const std::string& nome, double x, double y, double z) {
  e.SetNome(nome);
  e.SetSecScri("PO");
  e.SetCoordX(x);
  e.SetCoordY(y);
  e.SetCoordZ(z);
  e.CalcolaValiditaXYZ();
  e.CalcolaCodeEgn();
}

void Libretto(CLibCmp& b) {
  b.JobArReserve(kJob);
  for (int j = 0; j < kJob; ++j) {
    b.AddJob()->SetLabels(Nome("Rilievo ", j), "", "", "");
    b.StaArReserve(j, kSta);
    for (int k = 0; k < kSta; ++k) {
      CSta* s = b.AddSta(j);
      Elemento(*s, Nome("S", k), 1000.0 + k, 2000.0 + j, 100.0);
      s->SetAltStr(1.5);
      b.PunArReserve(j, k, kPun);
      for (int m = 0; m < kPun; ++m) {
        CPun* p = b.AddPun(j, k);
        // Names restart in each station, running from "1" to "100", and all points share the same
        // coordinates.
        Elemento(*p, Nome("", m + 1), 1.0e200, 1.0e200, 1.0e200);
        p->SetDtIntAng(0.01 * m, 99.5, 25.0 + m);
        p->SetAltPri(1.6);
      }
    }
  }
  for (int i = 0; i < 100; ++i) Elemento(*b.AddOri(), Nome("O", i), i, i, 0);
}

}  // namespace
