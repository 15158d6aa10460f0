; Kelvo's Windows installer: per user (no administrator rights) into the user's local programs
; folder, which stays writable for the model file and the host's export files Kelvo keeps
; beside its exe. The uninstaller removes what it installed and leaves those files alone.
;   makensis -DEXE=path\to\kelvo.exe -DOUTFILE=kelvo-setup.exe kelvo.nsi
Unicode true
; A 64-bit installer for a 64-bit program; it also runs under a Wine without 32-bit support.
Target amd64-unicode
!ifndef EXE
  !error "EXE must name the kelvo.exe to install"
!endif
!ifndef OUTFILE
  !define OUTFILE "kelvo-setup.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvo"
!define SHORTCUT "$SMPROGRAMS\Kelvo\立面図を作成する.lnk"

Name "Kelvo (立面図を作成する)"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Kelvo"
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Kelvo"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=kelvo.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Kelvo"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\kelvo.exe" "" "$INSTDIR\kelvo.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kelvo (立面図を作成する)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\kelvo.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "${SHORTCUT}"
  RMDir "$SMPROGRAMS\Kelvo"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only if empty: the user's kelvo.csv and the exported drawings stay where they are.
  RMDir "$INSTDIR"
SectionEnd
