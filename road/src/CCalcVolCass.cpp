// The road-bed volume report: widths, areas and volumes between sections.

#include <fpstream/Quota.h>
#include <qvr0util/CPoint3dVector.h>
#include <qvr2calc/Geom2dArco.h>
#include <qvr5ucsr/CCalcVolCass.h>

#include <cmath>

#include "ReportStrada.h"

namespace {

using reportstrada::Arrotondato2Dec;
using reportstrada::Arrotondato3Dec;

// Prints one row per section with the road bed's width, thickness and area and, from the second
// section on, the surface and volume since the one before. EffettuaCalcolo points sez_ at each
// section in turn, CalcolaValori measures it into members, and CalcAreeeSezione writes these and
// keeps them as the previous values. The sections must therefore be visited in road order, with
// totals and previous values cleared first.
constexpr const char* kTitolo = "CALCOLO VOLUMI CASSONETTO STRADA";
constexpr const char* kIntestazione[3] = {
    "SEZIONE     LARGHEZZA    ALTEZZA       AREA   DISTANZA   SUPERFICIE   SUPERFICIE       VOLUME"
    "       VOLUME",
    "                CASS.      CASS.    SEZIONE   FRA SEZ.        PARZ.         TOT.        PARZ."
    "         TOT.",
    "                  (m)        (m)       (m2)        (m)         (m2)         (m2)         (m3)"
    "         (m3)",
};

bool vrtUtile(const TVrtProg* v) {
  return v->Tipo >= VRT_PROG_SEMPLICE && v->Tipo <= VRT_PROG_RACC_V;
}

}  // namespace

CCalcVolCass::CCalcVolCass(platform::HWND wnd, CSngPrfl* strada)
    : wnd_(wnd), report_(reportstrada::Apri()), strada_(strada) {}

CCalcVolCass::~CCalcVolCass() { reportstrada::Chiudi(report_); }

void CCalcVolCass::EffettuaCalcolo() {
  if (!report_) return;
  if (!reportstrada::Inizia(report_, wnd_, strada_, kTitolo, kIntestazione)) return;
  totSuperficie_ = totVolume_ = 0.0;
  larghPrec_ = areaPrec_ = 0.0;
  for (int i = 0; i < strada_->GetNuSezioni(); ++i) {
    sez_ = strada_->GetSezioneAt(i);
    CalcAreeeSezione(i);
  }
  report_->SaltaRiga(1);
  report_->ScriviStringa("  TOTALE", 10);
  // The widths add up to the rows' columns: 10 + 70 = 80 is where the running surface ends (6 + 15
  // + 11 + 11 + 11 + 13 + 13), and 26 more skips the partial volume.
  report_->ScriviNumero(totSuperficie_, 70, 3);
  report_->ScriviNumeroLn(totVolume_, 26, 3);
  report_->ChiudeFile();
  report_->StampaReport(wnd_, reportstrada::kStampa, "");
  reportstrada::Chiudi(report_);
}

void CCalcVolCass::CalcolaValori() {
  // The zeros stay for a section without a road bed, so the volume tapers off towards it: 3.2 m2
  // followed by 0 over 20 m gives 1.6 * 20 = 32 m3.
  larghezza_ = area_ = altezza_ = 0.0;
  if (sez_->GetNuProget() < 2 || sez_->GetProgAt(0)->Tipo != PROGET_SAGOMA ||
      sez_->GetProgAt(1)->Tipo != PROGET_CASSONETTO)
    return;
  // 1. The road bed's ends.
  const int nc = sez_->GetNuVrtDiProg(1);
  if (nc < 2) return;
  const double xl = sez_->GetDaProgIlVrt(1, 0)->Dist;
  const double xr = sez_->GetDaProgIlVrt(1, nc - 1)->Dist;
  // 2. The polygon: the template between the ends, the road bed back.
  CPoint3dVector poligono;
  const TVrtProg* assePrg = nullptr;
  const TVrtProg* asseCass = nullptr;
  for (int i = 0; i < sez_->GetNuVrtDiProg(0); ++i) {
    const TVrtProg* v = sez_->GetDaProgIlVrt(0, i);
    // Strictly inside, because the bed's own first and last points already close the ring at xl
    // and xr.
    if (!vrtUtile(v) || !(v->Dist > xl && v->Dist < xr)) continue;
    poligono.AddPoint(v->Dist, v->Quota, 0.0, "", "");
    if (v->Codice == 105 && !assePrg) assePrg = v;
  }
  for (int i = nc - 1; i >= 0; --i) {
    const TVrtProg* v = sez_->GetDaProgIlVrt(1, i);
    if (!vrtUtile(v)) continue;
    poligono.AddPoint(v->Dist, v->Quota, 0.0, "", "");
    // cassonetto() copies the template's codes to the lowered points, so 105 marks the axis on
    // both lines: 100.00 above 99.50 gives a thickness of 0.50.
    if (v->Codice == 105) asseCass = v;
  }
  // 3. Width, area and the thickness at the axis.
  larghezza_ = std::fabs(xr - xl);
  area_ = AreaCalcolata(poligono);
  if (assePrg && asseCass && QuotaDefinita(assePrg->Quota) && QuotaDefinita(asseCass->Quota))
    altezza_ = assePrg->Quota - asseCass->Quota;
}

void CCalcVolCass::CalcAreeeSezione(int ordinale) {
  CalcolaValori();
  report_->ScriviNumero(ordinale + 1, 6, 0);
  report_->ScriviNumero(larghezza_, 15, 2);
  report_->ScriviNumero(altezza_, 11, 2);
  report_->ScriviNumero(area_, 11, 3);
  report_->ScriviNumero(sez_->GetDistDaSezPrec(), 11, 2);
  const double progr = sez_->GetDistProgrTot();
  if (ordinale > 0) {
    const double d = Arrotondato2Dec(progr - progrPrec_);
    // The mean area is rounded before it is multiplied, and the rounded product is what the total
    // takes up: 3.2 and 2.8 over 25 m give 3.000 * 25 = 75.000.
    const double volume = Arrotondato3Dec(Arrotondato3Dec((areaPrec_ + area_) / 2.0) * d);
    const double superficie = Arrotondato3Dec(d * (larghPrec_ + larghezza_) / 2.0);
    totSuperficie_ += superficie;
    totVolume_ += volume;
    report_->ScriviNumero(superficie, 13, 3);
    report_->ScriviNumero(totSuperficie_, 13, 3);
    report_->ScriviNumero(volume, 13, 3);
    report_->ScriviNumero(totVolume_, 13, 3);
  }
  report_->SaltaRiga(1);
  larghPrec_ = larghezza_;
  areaPrec_ = area_;
  progrPrec_ = progr;
}
