#pragma once
// The library's entry and its extension-module record.

#include <mfc/Afx.h>
#include <qvr8vspn/qvr8vspn_export.h>

enum : DWORD { DLL_PROCESS_DETACH = 0, DLL_PROCESS_ATTACH = 1 };

// The module record; its resource handle serves the templates and views.
QVR8VSPN_EXPORT AFX_EXTENSION_MODULE& Qvr8vspnModule();
// The loader's call: on attach, registers the resources and joins the
// application's resource chain (FALSE refuses the load); on detach, ends the
// extension module.
QVR8VSPN_EXPORT BOOL Qvr8vspnEntry(HINSTANCE instance, DWORD reason, void* reserved);
// The module handle the library's resources are registered under.
QVR8VSPN_EXPORT HINSTANCE Qvr8vspnInstance();

// Command ids of the node views and grid pages.
enum : UINT {
  ID_TAGLIA = 13101,
  ID_COPIA = 13102,
  ID_INCOLLA = 13103,
  ID_INSERISCI_CELLE = 13105,
  ID_AGGIUNGI_CELLE = 13106,
  ID_TROVA_LIBRETTO = 13111,
  ID_TROVA_GRAFICA = 13112,
  ID_TROVA_SUCCESSIVO = 13115,
  ID_ELIMINA_RIGA = 13121,
  ID_OPERAZIONI_SELEZIONE = 13122,
  ID_INSERISCE_RIGA = 13201,
  ID_AGGIUNGE_RIGA = 13202,
  ID_STAMPA_TUTTO = 13401,
  ID_STAMPA_SELEZ = 13402,
  ID_FILE_ASCII = 13404,
};
