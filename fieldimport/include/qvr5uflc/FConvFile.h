#pragma once
// The entry points of the field-data import: each asks for the file through
// the outside dialogs, runs the matching converter over the host's field
// book and returns its result.

#include <qvr3dtct/CCts.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr5uflc/qvr5uflc_export.h>

// An instrument file chosen by its extension ("GT7", "SCR", "MM2", "MMT";
// any case).
// `option` goes to the dialog unchanged. False when the dialog is cancelled,
// the name is empty or its extension has no converter.
QVR5UFLC_EXPORT bool FConvFileDaStrum(CLibCmp& book, int option);
// A file of the kind chosen in the dialog (1 to 13: GSI words and blocks,
// listings and reports, tag, column, blank and comma files, booklets, SDR,
// labels). False when the dialog is cancelled, the name is empty or the kind
// has no converter.
QVR5UFLC_EXPORT bool FConvFileNoTopcon(CLibCmp& book);
// A cadastral survey booklet, into the field book and the cadastral record.
QVR5UFLC_EXPORT bool FConvFilePregeo(CLibCmp& book, CCts& record);
