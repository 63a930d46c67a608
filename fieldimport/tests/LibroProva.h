#pragma once
// Test helpers over the field book: its contents in book order as decoded
// records, compared field by field, and the dialogs' answers.

#include <gtest/gtest.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr4dglc/DlgNomeFileConv.h>
#include <qvr5uflc/DatoConv.h>

#include <string>
#include <vector>

namespace prova {

// Every job, then its stations, each followed by its points.
inline std::vector<TDatoConv> Contenuto(const CLibCmp& libro) {
  std::vector<TDatoConv> dati;
  for (int j = 0; j < libro.GetJobArSize(); ++j) {
    std::string l[4];
    libro.GetJobAt(j)->GetLabels(l[0], l[1], l[2], l[3]);
    dati.push_back(TDatoConv::Job(l[0], l[1], l[2], l[3]));
    for (int k = 0; k < libro.GetStaArSize(j); ++k) {
      const CSta* s = libro.GetStaAt(j, k);
      dati.push_back(TDatoConv::Sta(s->GetNome(), s->GetIden(), s->GetAltStr(), s->GetTemper(),
                                    s->GetPressi()));
      for (int m = 0; m < libro.GetPunArSize(j, k); ++m) {
        const CPun* p = libro.GetPunAt(j, k, m);
        EXPECT_EQ(p->GetTipoDtInt(), CPun::DT_ANG);
        dati.push_back(TDatoConv::Pun(p->GetNome(), p->GetCode(), p->GetAltPri(), p->GetDato0(),
                                      p->GetDato1(), p->GetDato2()));
      }
    }
  }
  return dati;
}

inline const char* NomeTipo(TTipoDatoConv t) {
  return t == TTipoDatoConv::Job ? "job" : t == TTipoDatoConv::Sta ? "station" : "point";
}

// The book holds exactly `attesi`, every value compared exactly.
inline void LibroUguale(const CLibCmp& libro, const std::vector<TDatoConv>& attesi) {
  const std::vector<TDatoConv> dati = Contenuto(libro);
  ASSERT_EQ(dati.size(), attesi.size());
  for (std::size_t i = 0; i < dati.size(); ++i) {
    const TDatoConv& d = dati[i];
    const TDatoConv& a = attesi[i];
    SCOPED_TRACE(std::string(NomeTipo(a.Tipo)) + " " + a.Testo[0]);
    ASSERT_EQ(d.Tipo, a.Tipo);
    for (int t = 0; t < (a.Tipo == TTipoDatoConv::Job ? 4 : 2); ++t)
      EXPECT_EQ(d.Testo[t], a.Testo[t]);
    if (a.Tipo == TTipoDatoConv::Job) continue;
    EXPECT_EQ(d.Alt, a.Alt);
    if (a.Tipo == TTipoDatoConv::Sta) {
      EXPECT_EQ(d.Temper, a.Temper);
      EXPECT_EQ(d.Pressi, a.Pressi);
    } else {
      EXPECT_EQ(d.DistInc, a.DistInc);
      EXPECT_EQ(d.Zenit, a.Zenit);
      EXPECT_EQ(d.Direz, a.Direz);
    }
  }
}

// Every file dialog answers with this path (and kind) from now on.
inline void Risposta(const std::string& path, int tipo = 0) {
  SetRispDlgNomeFileConv({true, path, tipo});
}
inline void Annullato() { SetRispDlgNomeFileConv({}); }

}  // namespace prova
