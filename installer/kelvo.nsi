; Kelvo's Windows installer: per user (no administrator rights) into the user's local programs
; folder, which stays writable for the model file and the host's export files Kelvo keeps
; beside its exe. An upgrade replaces only the program; the uninstaller removes what it
; installed and leaves those files alone. Pages in Japanese (Modern UI).
;   makensis -DEXE=path\to\kelvo.exe -DICON=path\to\kelvo.ico -DVERSION=1.0.0
;            -DOUTFILE=kelvo-setup.exe kelvo.nsi
Unicode true
; A 64-bit installer for a 64-bit program; it also runs under a Wine without 32-bit support.
Target amd64-unicode
!ifndef EXE
  !error "EXE must name the kelvo.exe to install"
!endif
!ifndef ICON
  !error "ICON must name kelvo.ico"
!endif
!ifndef VERSION
  !error "VERSION must give the program's version"
!endif
!ifndef OUTFILE
  !define OUTFILE "kelvo-setup.exe"
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvo"
!define SHORTCUT "$SMPROGRAMS\Kelvo\立面図を作成する.lnk"
!define PUBLISHER "Kelvo"
; The main window's class: while one exists, kelvo.exe is running and cannot be replaced.
!define WINDOW_CLASS "TKelvoF"

Name "Kelvo (立面図を作成する)"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Kelvo"
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "Kelvo"
VIAddVersionKey /LANG=1041 "FileDescription" "Kelvo (立面図を作成する) セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; Asks the user to close Kelvo while it runs; a silent run gives up instead of overwriting a
; running program.
!macro WaitForKelvoToClose
  ${Do}
    FindWindow $0 "${WINDOW_CLASS}"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Kelvo (立面図を作成する) が起動しています。終了してから「再試行」を押してください。" \
      /SD IDCANCEL IDRETRY +2
    Abort "Kelvo が起動しているため、中止しました。"
  ${Loop}
!macroend

Section "Kelvo"
  SetShellVarContext current
  !insertmacro WaitForKelvoToClose
  SetOutPath "$INSTDIR"
  File "/oname=kelvo.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Kelvo"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\kelvo.exe" "" "$INSTDIR\kelvo.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kelvo (立面図を作成する)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kelvo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; What the program itself takes, in KiB; the user's files beside it are not counted.
  ${GetSize} "$INSTDIR" "/M=*.exe /S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WaitForKelvoToClose
  Delete "$INSTDIR\kelvo.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "${SHORTCUT}"
  RMDir "$SMPROGRAMS\Kelvo"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only if empty: the user's kelvo.csv and the exported drawings stay where they are.
  RMDir "$INSTDIR"
SectionEnd
