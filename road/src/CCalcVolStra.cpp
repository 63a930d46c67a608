// The cut and fill volume report of a road from its cross sections.

#include <fpstream/Quota.h>
#include <qvr5ucsr/CCalcVolStra.h>

#include <algorithm>
#include <cmath>

#include "ReportStrada.h"

namespace {

using reportstrada::Arrotondato2Dec;
using reportstrada::Arrotondato3Dec;

// Compares the sections two by two and prints the cut and fill volumes between them by mean area
// times distance. For each pair CalcAreeeSezione turns the finished line's heights above the
// terrain into signed blocks, fill positive and cut negative. UguagliaBlocchi then splits and pads
// the blocks until both sections have matching ones, and CalcoloVolume writes a group of lines for
// each matched pair of blocks. The steps share sez_, rotture_ and blocchi_, so their order within
// a pair is fixed.
constexpr const char* kTitolo = "CALCOLO VOLUMI STRADA";
constexpr const char* kIntestazione[2] = {
    "SEZIONE         AREA (m2)          AREA MEDIA (m2)   DISTANZA         VOLUME (m3)     "
    "VOLUMI COMPENS.(m3)   SOMMA ALGEBRICA(m3)",
    "            SCAVO    RIPORTO      SCAVO    RIPORTO      (m)        SCAVO    RIPORTO      "
    "SCAVO    RIPORTO   POSITIVA   NEGATIVA",
};

// Where the columns end: areas, mean areas, distance, volumes, compensated
// volumes and the algebraic sum, each cut then fill.
constexpr int kEtichetta = 6;
constexpr int kArea[2] = {17, 28};
constexpr int kMedia[2] = {39, 50};
constexpr int kDistanza = 61;
constexpr int kVolume[2] = {72, 83};
constexpr int kCompens[2] = {94, 105};
constexpr int kSomma[2] = {116, 127};

bool definito(double v) { return std::isfinite(v) && QuotaDefinita(v); }

bool vrtUtile(const TVrtProg* v) {
  return v->Tipo >= VRT_PROG_SEMPLICE && v->Tipo <= VRT_PROG_RACC_V;
}

// Zero counts as neither sign, so a block that has no area yet is not closed by a change of sign.
bool segniOpposti(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }

// The column of a value: 1 fill, 0 cut.
int colonna(double v) { return v > 0.0 ? 1 : 0; }

}  // namespace

CCalcVolStra::CCalcVolStra(platform::HWND wnd, CSngPrfl* strada)
    : wnd_(wnd), report_(reportstrada::Apri()), strada_(strada) {}

CCalcVolStra::~CCalcVolStra() { reportstrada::Chiudi(report_); }

// The width is what is left from the last written column to this one, for example 39 - 28 = 11, so
// the fields of a line must be written from left to right and fineRiga must follow before the next
// line.
void CCalcVolStra::campo(double valore, int fine, int decimali) {
  report_->ScriviNumero(valore, fine - colonna_, decimali);
  colonna_ = fine;
}

void CCalcVolStra::testo(const std::string& t, int fine) {
  report_->ScriviStringa(t, fine - colonna_);
  colonna_ = fine;
}

void CCalcVolStra::spazi(int fine) {
  report_->ScriviSpazi(fine - colonna_);
  colonna_ = fine;
}

void CCalcVolStra::fineRiga() {
  report_->SaltaRiga(1);
  colonna_ = 0;
}

void CCalcVolStra::EffettuaCalcolo() {
  if (!report_) return;
  if (!reportstrada::Inizia(report_, wnd_, strada_, kTitolo, kIntestazione)) return;
  totRiporto_ = totScavo_ = somma_ = 0.0;
  for (int s = 1; s < strada_->GetNuSezioni(); ++s) {
    sez_[0] = strada_->GetSezioneAt(s - 1);
    sez_[1] = strada_->GetSezioneAt(s);
    // Breaks belong to one pair only. The first pass must run without them to find the natural
    // blocks, from which UguagliaBlocchi derives the breaks for its second pass.
    rotture_[0].clear();
    rotture_[1].clear();
    CalcAreeeSezione(0);
    CalcAreeeSezione(1);
    UguagliaBlocchi(s);
    CalcoloVolume(s);
  }
  report_->SaltaRiga(1);
  report_->ScriviStringa("  Sommano", 10);
  // Cut is summed as a negative number. The widths 10 + 62 = 72 and then 11 reach the two volume
  // columns, 72 and 83.
  report_->ScriviNumero(std::fabs(totScavo_), 62, 3);
  report_->ScriviNumeroLn(totRiporto_, 11, 3);
  report_->ChiudeFile();
  report_->StampaReport(wnd_, reportstrada::kStampa, "");
  reportstrada::Chiudi(report_);
}

// The finished line: the template outside the road bed, the road bed under
// it; each point's distance and height above the terrain.
void CCalcVolStra::TrovaVrtProgAr(int slot) {
  dist_.clear();
  diff_.clear();
  const CSngPrfl* s = sez_[slot];
  const int np = s->GetNuProget();
  // No points means no blocks. A single project is taken whatever its type; with more than one,
  // the first must be the template.
  if (np == 0 || (np > 1 && s->GetProgAt(0)->Tipo != PROGET_SAGOMA)) return;
  const bool cass =
      np > 1 && s->GetProgAt(1)->Tipo == PROGET_CASSONETTO && s->GetNuVrtDiProg(1) >= 2;
  double xl = 0.0, xr = 0.0;
  if (cass) {
    xl = s->GetDaProgIlVrt(1, 0)->Dist;
    xr = s->GetDaProgIlVrt(1, s->GetNuVrtDiProg(1) - 1)->Dist;
  }
  auto prendi = [&](int p, auto condizione) {
    for (int i = 0; i < s->GetNuVrtDiProg(p); ++i) {
      const TVrtProg* v = s->GetDaProgIlVrt(p, i);
      if (vrtUtile(v) && condizione(v->Dist)) {
        dist_.push_back(v->Dist);
        diff_.push_back(v->DiffQuota);
      }
    }
  };
  // Left of the bed, the bed, then right of it keeps the distances ascending, which the strips in
  // CalcAreeeSezione rely on. Without a bed this pass takes the whole template.
  prendi(0, [&](double d) { return !cass || d < xl; });
  if (cass) {
    prendi(1, [](double) { return true; });
    prendi(0, [&](double d) { return d > xr; });
  }
}

// Adds up the strips between neighbouring points, closing a block where the sign changes, at a
// break or where the height is undefined. Two sums run side by side: the exact one decides the
// sign, the rounded one becomes the block's area.
void CCalcVolStra::CalcAreeeSezione(int slot) {
  blocchi_[slot].clear();
  TrovaVrtProgAr(slot);
  std::vector<double>& rotture = rotture_[slot];
  double area = 0.0, areaArr = 0.0, da = 1.7e200;
  int parte = 0;
  bool conPrec = false;
  double xp = 0.0, xpR = 0.0, yp = 0.0, ypR = 0.0;
  auto chiudi = [&](double a) { ConsideraArea(slot, area, areaArr, da, a, parte); };
  // A break that splits the open block: the counter numbers the pieces.
  auto chiudiAllaRottura = [&](double b) {
    // The first break closes piece 1 and leaves 2 for the rest; a second break closes that as 2
    // and leaves 3.
    if (parte < 2) ++parte;
    chiudi(b);
    ++parte;
  };
  for (std::size_t k = 0; k < dist_.size(); ++k) {
    const double x = dist_[k], y = diff_[k];
    if (!definito(y)) {
      // An undefined height ends the block at the last good point, and the next defined point
      // starts afresh with its own da.
      if (conPrec) chiudi(xp);
      conPrec = false;
      continue;
    }
    const double xR = Arrotondato2Dec(x), yR = Arrotondato2Dec(y);
    if (!conPrec) {
      da = xR;
    } else {
      double t = (yp + y) * (x - xp) / 2.0;
      double tR = Arrotondato3Dec((ypR + yR) * (xR - xpR) / 2.0);
      for (std::size_t i = 0; i < rotture.size();) {
        const double b = rotture[i];
        if (!(xpR < b && b < xR)) {
          ++i;
          continue;
        }
        // The height at the break is interpolated along the strip. From (0, 1) to (4, 3) with a
        // break at 1, yb is 1.5 and tb is 1.25.
        const double yb = yp + (y - yp) * (b - xp) / (x - xp);
        const double ybR = Arrotondato2Dec(yb);
        const double tb = (b - xp) * (yp + yb) / 2.0;
        const double tbR = Arrotondato3Dec((b - xpR) * (ypR + ybR) / 2.0);
        if (segniOpposti(tb, area)) {
          parte = 0;
          chiudi(xp);
        }
        area += tb;
        areaArr += tbR;
        // A break that closes a block is used up, and erasing it moves the next one to index i.
        // With no area there is nothing to close, so the break stays.
        if (area != 0.0)
          rotture.erase(rotture.begin() + static_cast<std::ptrdiff_t>(i));
        else
          ++i;
        chiudiAllaRottura(b);
        xp = xpR = b;
        yp = yb;
        ypR = ybR;
        // Only the rest of the strip is left to add, in the example 8 - 1.25 = 6.75. Subtracting
        // the rounded part keeps the two rounded parts equal to the rounded strip.
        t -= tb;
        tR -= tbR;
      }
      // xp is rounded to two decimals and x is not, so up to 0.005 of the difference may be
      // rounding alone. Strips this narrow, such as the bed's steep ends, join the open block
      // whatever their sign.
      if (x - xp > 0.006 && segniOpposti(t, area)) {
        parte = 0;
        chiudi(xp);
      }
      area += t;
      areaArr += tR;
      for (std::size_t i = 0; i < rotture.size();) {
        // Exact comparison works because breaks are block ends, which were themselves rounded to
        // two decimals.
        if (rotture[i] != xR) {
          ++i;
          continue;
        }
        if (area != 0.0)
          rotture.erase(rotture.begin() + static_cast<std::ptrdiff_t>(i));
        else
          ++i;
        chiudiAllaRottura(xR);
      }
    }
    conPrec = true;
    xp = xpR = xR;
    yp = y;
    ypR = yR;
  }
  if (conPrec) chiudi(xp);
}

void CCalcVolStra::ConsideraArea(int slot, double& area, double& areaArr, double& da, double a,
                                 int parte) {
  // With no area da stays put, so the next block also covers the flat stretch: level from 0 to 2,
  // then fill up to 5, gives one block from 0 to 5.
  if (area == 0.0) return;
  blocchi_[slot].push_back({da, a, areaArr, area > 0.0 ? 1 : -1, parte});
  da = a;
  area = areaArr = 0.0;
}

void CCalcVolStra::UguagliaBlocchi(int ordinale) {
  // 1. Nothing to match without blocks.
  if (blocchi_[0].empty() && blocchi_[1].empty()) return;
  // 2. The inner ends of each section's blocks split the other's.
  for (int p = 0; p < 2; ++p) {
    // With blocks 0-4 and 4-10 in one section and a single block 0-10 in the other, the end at 4
    // becomes a break, and the second pass gives the other section 0-4 and 4-10 too.
    const int q = 1 - p;
    for (std::size_t i = 0; i + 1 < blocchi_[p].size(); ++i) {
      const double fine = blocchi_[p][i].A;
      for (const TBloccoArea& b : blocchi_[q])
        if (b.Da < fine && fine < b.A) {
          rotture_[q].push_back(fine);
          break;
        }
    }
  }
  // 3. The areas of both sections.
  CalcAreeeSezione(0);
  CalcAreeeSezione(1);
  // 4. A section without blocks takes the other's with area 0.
  auto vuoto = [](TBloccoArea b) {
    // Segno is kept, so etichetta gives the empty block the same letter as the block it faces.
    b.Area = 0.0;
    b.Parte = 0;
    return b;
  };
  for (int p = 0; p < 2; ++p) {
    const int q = 1 - p;
    if (blocchi_[p].empty() && !blocchi_[q].empty())
      for (const TBloccoArea& b : blocchi_[q]) blocchi_[p].push_back(vuoto(b));
  }
  // 5. Blocks beyond the other section's ends are padded there.
  for (int p = 0; p < 2; ++p) {
    std::vector<TBloccoArea>& bp = blocchi_[p];
    std::vector<TBloccoArea>& bq = blocchi_[1 - p];
    if (bq.empty()) continue;
    // Going backwards puts the nearest block in first, and each insertion moves the front's start
    // for the next. Against a block 5-9, the blocks 2-5 and 0-2 are added in that order and end up
    // sorted.
    for (std::size_t i = bp.size(); i-- > 0;) {
      if (bp[i].A <= bq.front().Da) {
        bq.front().Da = bp[i].A;
        bq.insert(bq.begin(), vuoto(bp[i]));
      }
    }
    for (const TBloccoArea& b : std::vector<TBloccoArea>(bp)) {
      if (b.Da >= bq.back().A) {
        bq.back().A = b.Da;
        bq.push_back(vuoto(b));
      }
    }
  }
  // 6. The check.
  auto errore = [&] {
    report_->SaltaRiga(2);
    report_->ScriviStringa("Errore nel calcolo delle sezioni " + StringDaDouble(ordinale, 0, 0) +
                               " e " + StringDaDouble(ordinale + 1, 0, 0),
                           0);
    report_->SaltaRiga(1);
    report_->SaltaRiga(2);
  };
  // The message does not stop the report: CalcoloVolume still runs and takes a missing block as
  // area 0.
  if (blocchi_[0].size() != blocchi_[1].size()) {
    errore();
    return;
  }
  for (std::size_t i = 0; i + 1 < blocchi_[0].size(); ++i)
    if (blocchi_[0][i].A != blocchi_[1][i].A) errore();
}

// Gives the section's number counted from 1, s for cut or r for fill, and the piece number if the
// block was split: the second section of pair 3, cut, piece 1, is " 4s1".
std::string CCalcVolStra::etichetta(int ordinale, int slot, int r) const {
  const std::vector<TBloccoArea>& b = blocchi_[slot];
  std::string t = " " + std::to_string(ordinale + slot);
  if (r >= static_cast<int>(b.size())) return t + "r";
  const TBloccoArea& blocco = b[static_cast<std::size_t>(r)];
  t += blocco.Segno < 0 ? "s" : "r";
  if (blocco.Parte > 0) t += std::to_string(blocco.Parte);
  return t;
}

// Prints absolute values in the cut or fill column but returns the volume with its sign, which the
// totals need. The final spaces leave the line at column 83 in both cases.
double CCalcVolStra::tratto(double media, double d, bool riporto) {
  const double v = Arrotondato3Dec(media * d);
  const int k = riporto ? 1 : 0;
  campo(std::fabs(media), kMedia[k], 3);
  campo(d, kDistanza, 2);
  campo(std::fabs(v), kVolume[k], 3);
  spazi(kVolume[1]);
  return v;
}

void CCalcVolStra::CalcoloVolume(int ordinale) {
  const double d = Arrotondato2Dec(sez_[1]->GetDistDaSezPrec());
  double q = 0.0;
  const std::size_t n = std::max(blocchi_[0].size(), blocchi_[1].size());
  auto areaDi = [this](int slot, std::size_t r) {
    return r < blocchi_[slot].size() ? blocchi_[slot][r].Area : 0.0;
  };
  for (std::size_t r = 0; r < n; ++r) {
    const int ri = static_cast<int>(r);
    const double a0 = areaDi(0, r), a1 = areaDi(1, r);
    const double media = Arrotondato3Dec((a0 + a1) / 2.0);
    double vf = 0.0, vc = 0.0;
    // The first section's block.
    testo(etichetta(ordinale, 0, ri), kEtichetta);
    campo(std::fabs(a0), kArea[a0 > 0.0 || (a0 == 0.0 && a1 > 0.0) ? 1 : 0], 3);
    fineRiga();
    // A zero area takes the side of the other one, so a block that runs out to nothing is averaged
    // with 0 over the full distance.
    const bool riporto =
        (a0 > 0.0 && a1 > 0.0) || (a0 == 0.0 && a1 > 0.0) || (a1 == 0.0 && a0 > 0.0);
    const bool scavo = (a0 < 0.0 && a1 < 0.0) || (a0 == 0.0 && a1 < 0.0) || (a1 == 0.0 && a0 < 0.0);
    if (riporto || scavo) {
      testo(etichetta(ordinale, 1, ri), kEtichetta);
      campo(std::fabs(a1), kArea[riporto ? 1 : 0], 3);
      (riporto ? vf : vc) = tratto(media, d, riporto);
    } else if (segniOpposti(a0, a1)) {
      // Zero passage: each side to the zero point.
      const double d1 = Arrotondato2Dec(d * a0 / (a0 - a1));
      const double d2 = d - d1;
      const double media0 = Arrotondato3Dec(a0 / 2.0), media1 = Arrotondato3Dec(a1 / 2.0);
      testo(" pp.", kEtichetta);
      campo(0.0, kArea[0], 3);
      campo(0.0, kArea[1], 3);
      (a0 > 0.0 ? vf : vc) = tratto(media0, d1, a0 > 0.0);
      fineRiga();
      testo(etichetta(ordinale, 1, ri), kEtichetta);
      campo(std::fabs(a1), kArea[colonna(a1)], 3);
      (a1 > 0.0 ? vf : vc) = tratto(media1, d2, a1 > 0.0);
    } else {
      testo(etichetta(ordinale, 1, ri), kEtichetta);
      campo(0.0, kArea[0], 3);
      tratto(0.0, d, false);
    }
    totRiporto_ += vf;
    totScavo_ += vc;
    q += vf + vc;
    // The net of the pair, in the example 18 - 8 = 10, is known only after the last block, so it
    // and the running sum stand on that line alone.
    if (r + 1 == n) {
      somma_ += q;
      if (q > 0.0) {
        campo(q, kCompens[1], 3);
      } else {
        campo(std::fabs(q), kCompens[0], 3);
        spazi(kCompens[1]);
      }
      campo(std::fabs(somma_), kSomma[somma_ > 0.0 ? 1 : 0], 3);
    }
    fineRiga();
    report_->SaltaRiga(1);
  }
  // A pair without blocks prints nothing and leaves the totals as they were.
  if (n > 0) {
    report_->ScriviStringaLn(std::string(28, '-'), 0);
    report_->SaltaRiga(1);
  }
}
