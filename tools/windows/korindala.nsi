; The Windows installer of Korindala (makensis, from scripts/windows-installer).
; Installs for the current user, without administrator rights, under
; %LOCALAPPDATA%\Programs\Korindala. The data folder (%APPDATA%\mg.korindala.app) belongs
; to the clerk: neither an upgrade nor the uninstaller ever touches it.
;
; Defined by the caller: VERSION (1.4.0), ICON (the .ico), OUTFILE, SIZE_KB, and the generated
; FILES_INSTALL / FILES_UNINSTALL lists of the staged files.

; A 64-bit installer, like the program (Wine's 64-bit build runs it too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT "Korindala"
!define EXE "korindala.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korindala"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Korindala"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The pages' texts are written here, with typographic apostrophes: NSIS's French ones use '.
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Voulez-vous vraiment quitter l’installation de ${PRODUCT} ?"
!define MUI_WELCOMEPAGE_TITLE "Installation de ${PRODUCT} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Cet assistant va installer ${PRODUCT} ${VERSION} pour votre compte, sans droits d’administrateur.$\r$\n$\r$\nSi une version précédente est installée, elle est remplacée. Vos données (registre, sauvegardes) ne sont pas touchées.$\r$\n$\r$\nCliquez sur Installer pour continuer."
!define MUI_FINISHPAGE_TITLE "${PRODUCT} est installé"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} ${VERSION} est installé sur cet ordinateur, avec un raccourci dans le menu Démarrer et sur le Bureau.$\r$\n$\r$\nCliquez sur Fermer pour quitter l’assistant."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_SUBTEXT "Veuillez patienter pendant l’installation de ${PRODUCT}."
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "L’installation s’est terminée."
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "L’installation n’a pas été terminée."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} va être retiré de cet ordinateur. Vos données (registre, sauvegardes, copies) restent dans leur dossier. Cliquez sur Désinstaller pour continuer."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${PRODUCT} a été retiré ; vos données sont restées."
!ifdef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT
  !undef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT
!endif
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "La désinstallation n’a pas été terminée."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.DetailsButtonText
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"
DetailsButtonText "P&lus d’infos"

; Waits until no running Korindala holds its program file: Windows refuses to open a running
; .exe for writing. The clerk is asked to close it; a silent run keeps checking every second.
!macro WAIT_UNTIL_CLOSED
  ${Do}
    ${IfNot} ${FileExists} "$INSTDIR\${EXE}"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\${EXE}" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      Sleep 1000
    ${Else}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} est ouvert.$\r$\n$\r$\nEnregistrez votre travail et fermez ${PRODUCT} pour continuer." IDRETRY +2
      Quit
    ${EndIf}
  ${Loop}
!macroend

; DetailsButtonText reaches the installer only: the uninstaller's button gets the same text
; (NSIS's French one is typed with a straight apostrophe).
Function un.DetailsButtonText
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 1027
  SendMessage $0 ${WM_SETTEXT} 0 "STR:P&lus d’infos"
FunctionEnd

; Qt 6 needs Windows 10 (build 10240) or later; a 64-bit installer does not start on 32 bits.
Function .onInit
  SetShellVarContext current
  SetRegView 64
  ReadRegStr $0 HKLM "SOFTWARE\Microsoft\Windows NT\CurrentVersion" "CurrentBuildNumber"
  ${If} $0 < 10240
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} demande Windows 10 ou plus récent." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Section "Korindala" main
  SectionIn RO
  !insertmacro WAIT_UNTIL_CLOSED
  SetOutPath "$INSTDIR"
  !include "${FILES_INSTALL}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Function un.onInit
  SetShellVarContext current
  SetRegView 64
FunctionEnd

; Removes exactly the files it installed, then the folders left empty; never the data folder.
Section "Uninstall"
  !insertmacro WAIT_UNTIL_CLOSED
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  !include "${FILES_UNINSTALL}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
