; Karvelo's Windows installer: a per-user installation into the user's own programs folder, so
; that the program can replace itself with a newer version without an administrator's prompt.
;
; makensis -DVERSION=1.5 -DSOURCE=<folder laid out by scripts/windows-build> -DOUTFILE=<exe>
;
; Silent with NSIS's own /S and with /verysilent, the argument the program passes to a
; downloaded update when it closes.

; A 64-bit installer: Wine without its 32-bit half, like 64-bit Windows, runs it natively.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef SOURCE
  !error "SOURCE is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "karvelo-${VERSION}-setup.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvelo"
; The program holds this mutex for as long as it runs (src/app/RunningMark).
!define RUNNING_MUTEX "Local\Karvelo.Running"

Name "Karvelo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Karvelo"
InstallDirRegKey HKCU "Software\Seltrix\Karvelo" "InstallDir"
BrandingText "Karvelo ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1060 "ProductName" "Karvelo"
VIAddVersionKey /LANG=1060 "FileDescription" "Namestitev programa Karvelo"
VIAddVersionKey /LANG=1060 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1060 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1060 "CompanyName" "Seltrix"
VIAddVersionKey /LANG=1060 "LegalCopyright" "Seltrix"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\karvelo.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Slovenian"

LangString WaitFailed 1060 "Program Karvelo še teče. Zaprite ga in zaženite namestitev znova."

; Waits up to 30 s for a running Karvelo to end; false when it is still running then.
!macro WaitForKarvelo result
  StrCpy ${result} 0
  ${For} $R9 1 60
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .R8'
    ${If} $R8 == 0
      StrCpy ${result} 1
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p R8)'
    Sleep 500
  ${Next}
!macroend

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/verysilent" $1
  ${IfNot} ${Errors}
    SetSilent silent
  ${EndIf}
FunctionEnd

Section "Karvelo" SecProgram
  SectionIn RO
  !insertmacro WaitForKarvelo $0
  ${If} $0 != 1
    MessageBox MB_ICONSTOP|MB_OK "$(WaitFailed)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Karvelo.lnk" "$INSTDIR\karvelo.exe"

  WriteRegStr HKCU "Software\Seltrix\Karvelo" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Karvelo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Seltrix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\karvelo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/verysilent" $1
  ${IfNot} ${Errors}
    SetSilent silent
  ${EndIf}
FunctionEnd

; The user's labels and settings stay: they live in the data folder, not here.
Section "Uninstall"
  !insertmacro WaitForKarvelo $0
  ${If} $0 != 1
    MessageBox MB_ICONSTOP|MB_OK "$(WaitFailed)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "$SMPROGRAMS\Karvelo.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Seltrix\Karvelo"
SectionEnd
