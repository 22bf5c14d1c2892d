; Tavorel's Windows installer, made by scripts/package-windows with Debian's makensis:
;   makensis -DVERSION=2.1 -DPUBLISHER=<name> -DICON=<tavorel.ico> -DLICENSE=<LICENSE.txt>
;            -DFILES=<files.nsh> -DREMOVALS=<removals.nsh> -DOUTFILE=<setup.exe> tavorel.nsi
; Per user: no administrator rights, the user's own programs folder and Start menu. FILES and
; REMOVALS list the dist folder's files one by one, so that the uninstaller removes exactly what
; the installer put there, even from a folder the user chose and shares with other files.
; Explorer's menu of files and folders gets « Modifier les dates avec Tavorel » for this user only
; (HKCU\Software\Classes), and the uninstaller removes exactly those keys.
; Silent with /S, like any NSIS installer and uninstaller.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Tavorel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The verb of Explorer's menu, on files (*) and on folders (Directory).
!define FILE_VERB "Software\Classes\*\shell\${PRODUCT}"
!define FOLDER_VERB "Software\Classes\Directory\shell\${PRODUCT}"
!define VERB_TEXT "Modifier les dates avec ${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; $LOCALAPPDATA\Programs is the user's own programs folder (FOLDERID_UserProgramFiles).
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tavorel.exe"
; The GPL asks nothing of whoever only runs the program: the page informs, and needs no consent.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "${PRODUCT} est un logiciel libre : vous pouvez le redistribuer et le modifier selon les termes de cette licence. Il n'est pas nécessaire de l'accepter pour utiliser le programme."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "Les auteurs de ${PRODUCT}"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

; One item at a time: Explorer starts the command once for each item selected, and many windows
; of Tavorel would open at once. -- keeps a name that begins with '-' a name.
!macro WriteVerb KEY
    WriteRegStr HKCU "${KEY}" "" "${VERB_TEXT}"
    WriteRegStr HKCU "${KEY}" "Icon" "$INSTDIR\tavorel.exe,0"
    WriteRegStr HKCU "${KEY}" "MultiSelectModel" "Single"
    WriteRegStr HKCU "${KEY}\command" "" '"$INSTDIR\tavorel.exe" -- "%1"'
!macroend

; The verb, then its shell and class keys where the installer made them and nothing else holds
; them now.
!macro DeleteVerb KEY CLASS
    DeleteRegKey HKCU "${KEY}"
    DeleteRegKey /ifempty HKCU "Software\Classes\${CLASS}\shell"
    DeleteRegKey /ifempty HKCU "Software\Classes\${CLASS}"
!macroend

Section "Tavorel"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The shortcut starts Tavorel in the folder the output path names: the user's documents, not
    ; the program's own files.
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tavorel.exe" "" "$INSTDIR\tavorel.exe" 0
    SetOutPath "$INSTDIR"
    !insertmacro WriteVerb "${FILE_VERB}"
    !insertmacro WriteVerb "${FOLDER_VERB}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavorel.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !insertmacro DeleteVerb "${FILE_VERB}" "*"
    !insertmacro DeleteVerb "${FOLDER_VERB}" "Directory"
    !include "${REMOVALS}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: anything the user added stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
