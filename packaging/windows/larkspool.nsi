# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, made with NSIS's makensis by
# scripts/build-windows.sh --installer. Installs for all users (Program Files,
# needs administrator rights) or for the current user only
# (%LOCALAPPDATA%\Programs, no administrator rights): a choice on its own page,
# or /AllUsers and /CurrentUser on the command line (with /S: silent).
#
# Defines from the command line:
#   VERSION    the program's four-part version
#   STAGE      the folder with the files to install (those of the ZIP)
#   REMOVE     an include file with the uninstaller's lines for exactly these
#              files and their folders
#   ICON       the program icon
#   PUBLISHER  the maker's mark
#   URL        the maker's web address
#   OUTFILE    the installer to write
#   COMPRESSION  optional, the compressor (default /SOLID lzma: the smallest,
#              about a minute of one core for the two programs)
#
# Beside the programs it writes the marker installed-by-setup.ini: with it the
# programs keep the player's working folder in %LOCALAPPDATA%\Larkspool. The
# uninstaller removes what the installer wrote and nothing else: the working
# folder, the settings and the mods written into the game's folder stay.

# A 64-bit installer for the 64-bit programs: it runs wherever they run
# (also under a Wine without its 32-bit part) and sees the 64-bit registry
# and Program Files without redirection.
Target amd64-unicode
!define /ifndef COMPRESSION "/SOLID lzma"
SetCompressor ${COMPRESSION}
ManifestDPIAware true

!define PRODUCT "Larkspool"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Larkspool"
!define PROGID "Larkspool.Preset"
!define MARKER "installed-by-setup.ini"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
# A second run (an update) and the uninstaller take the mode of the
# installed copy from its uninstall entry.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KeptOnUninstall)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

LangString KeptOnUninstall ${LANG_GERMAN} "Ihr Arbeitsordner (%LOCALAPPDATA%\Larkspool) und die Modifikationen im Mods-Ordner des Spiels bleiben erhalten. Um die Modifikationen zu entfernen, brechen Sie hier ab und führen Sie zuerst in Larkspool »Alles zurücksetzen« aus (oder larkspool-cli reset)."
LangString KeptOnUninstall ${LANG_ENGLISH} "Your working folder (%LOCALAPPDATA%\Larkspool) and the mods in the game's mods folder are kept. To remove the mods, cancel here and first run »Reset everything« in Larkspool (or larkspool-cli reset)."
LangString PresetType ${LANG_GERMAN} "Larkspool-Flotte"
LangString PresetType ${LANG_ENGLISH} "Larkspool fleet"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

Function .onInit
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

# $0: the per-user programs folder (FOLDERID_UserProgramFiles).
!macro UserProgramsFolder
    GetKnownFolderPath $0 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
    StrCmp $0 "" 0 +2
    StrCpy $0 "$LOCALAPPDATA\Programs"
!macroend

Section "Larkspool"
    # Whether this installation makes the per-user programs folder: only then
    # does its uninstaller remove it (when empty).
    StrCpy $3 ""
    ${If} $MultiUser.InstallMode == "CurrentUser"
        !insertmacro UserProgramsFolder
        ${IfNot} ${FileExists} "$0\*.*"
            StrCpy $3 "$0"
        ${EndIf}
    ${EndIf}
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteINIStr "$INSTDIR\${MARKER}" "Setup" "InstallMode" "$MultiUser.InstallMode"
    WriteINIStr "$INSTDIR\${MARKER}" "Setup" "Version" "${VERSION}"
    ${If} $3 != ""
        WriteINIStr "$INSTDIR\${MARKER}" "Setup" "MadeFolder" "$3"
    ${EndIf}
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    # The Start menu of all users or of this user (SetShellVarContext of the mode).
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\larkspool.exe" "" "$INSTDIR\larkspool.exe" 0

    # A double-click on a preset starts the window with it: it asks, then imports.
    WriteRegStr SHCTX "Software\Classes\.larkspool" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\.larkspool\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(PresetType)"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\larkspool.exe,0"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\larkspool.exe" "%1"'

    # The entry in "Apps & features".
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\larkspool.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"

    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    ReadINIStr $3 "$INSTDIR\${MARKER}" "Setup" "MadeFolder"
    !include "${REMOVE}"
    Delete "$INSTDIR\${MARKER}"
    Delete "$INSTDIR\Uninstall.exe"
    # Only when empty: a folder the player put there, or a portable working
    # folder from an unpacked ZIP in the same place, stays.
    RMDir "$INSTDIR"
    # The per-user programs folder, when the installation made it and it is
    # empty again.
    ${If} $3 != ""
        RMDir "$3"
    ${EndIf}

    Delete "$SMPROGRAMS\${PRODUCT}.lnk"

    # The extension only while it still leads to this program.
    ReadRegStr $0 SHCTX "Software\Classes\.larkspool" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue SHCTX "Software\Classes\.larkspool" ""
    ${EndIf}
    DeleteRegValue SHCTX "Software\Classes\.larkspool\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.larkspool\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.larkspool"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"

    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
