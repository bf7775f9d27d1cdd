/*
 * Gives callers their way from Melvane to the sub-APIs, through one accessor for each class. An
 * accessor returns a reference to the shared object of that class, so callers neither create nor
 * delete one. Getting the reference sends nothing; a request goes out when a method is called on
 * it, as in Melvane::FilePersister().GetFileById(parameters).
 */
#include "pkg_melvane_api/api/melvane.h"

#include "pkg_melvane_api/api/application_information.h"
#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/card_persister.h"
#include "pkg_melvane_api/api/dna_utilities.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/history_persister.h"
#include "pkg_melvane_api/api/imposition_generator.h"
#include "pkg_melvane_api/api/json_importer.h"
#include "pkg_melvane_api/api/machine_metrics.h"
#include "pkg_melvane_api/api/mailer.h"
#include "pkg_melvane_api/api/pdf_info.h"
#include "pkg_melvane_api/api/plumetta.h"
#include "pkg_melvane_api/api/server_diskspace.h"
#include "pkg_melvane_api/api/server_time.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/api/system_routines.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/api/test.h"
#include "pkg_melvane_api/api/vertx_metrics.h"

// The class has a leading underscore because the plain name is taken by the accessor; the same
// holds for the pairs below.
_ApplicationInformation& Melvane::ApplicationInformation()
{
    return _ApplicationInformation::_singleton();
}

_Authentication& Melvane::Authentication()
{
    return _Authentication::_singleton();
}

_CardPersister& Melvane::CardPersister()
{
    return _CardPersister::_singleton();
}

_DnaUtilities& Melvane::DnaUtilities()
{
    return _DnaUtilities::_singleton();
}

// Entity deals in push messages: its methods take handlers to register or remove, where
// FilePersister and FolderPersister send requests.
_Entity& Melvane::Entity()
{
    return _Entity::_singleton();
}

// Lock and Unlock are separate requests, so getting this object locks nothing.
_EntityLocks& Melvane::EntityLocks()
{
    return _EntityLocks::_singleton();
}

_FilePersister& Melvane::FilePersister()
{
    return _FilePersister::_singleton();
}

// Folders have their own object beside FilePersister; calls of the same name, such as Save, go to
// different addresses on the two.
_FolderPersister& Melvane::FolderPersister()
{
    return _FolderPersister::_singleton();
}

_GenericPersister& Melvane::GenericPersister()
{
    return _GenericPersister::_singleton();
}

// Counts and looks up history entries; GetHistoryChanges is found on DnaUtilities instead.
_HistoryPersister& Melvane::HistoryPersister()
{
    return _HistoryPersister::_singleton();
}

_ImpositionGenerator& Melvane::ImpositionGenerator()
{
    return _ImpositionGenerator::_singleton();
}

_JsonImporter& Melvane::JsonImporter()
{
    return _JsonImporter::_singleton();
}

_MachineMetrics& Melvane::MachineMetrics()
{
    return _MachineMetrics::_singleton();
}

_Mailer& Melvane::Mailer()
{
    return _Mailer::_singleton();
}

_PdfInfo& Melvane::PdfInfo()
{
    return _PdfInfo::_singleton();
}

_Plumetta& Melvane::Plumetta()
{
    return _Plumetta::_singleton();
}

_ServerDiskspace& Melvane::ServerDiskspace()
{
    return _ServerDiskspace::_singleton();
}

_ServerTime& Melvane::ServerTime()
{
    return _ServerTime::_singleton();
}

_SpreadSheetProcessor& Melvane::SpreadSheetProcessor()
{
    return _SpreadSheetProcessor::_singleton();
}

_SystemRoutines& Melvane::SystemRoutines()
{
    return _SystemRoutines::_singleton();
}

_TempFile& Melvane::TempFile()
{
    return _TempFile::_singleton();
}

_Test& Melvane::Test()
{
    return _Test::_singleton();
}

// A class and shared object of its own, apart from MachineMetrics.
_VertxMetrics& Melvane::VertxMetrics()
{
    return _VertxMetrics::_singleton();
}
