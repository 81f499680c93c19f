; Per-user installer of Ravlo: no administrator rights, the program's files
; in the user's programs folder, a Start-menu entry and an uninstaller.
; makensis -DVERSION=1.0.0.3 -DDIST=<dist/Ravlo> -DICON=<ravlo.ico> -DOUTFILE=<setup.exe> ravlo.nsi
; The program is 64-bit only, and so is its installer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef DIST
  !error "DIST is not defined"
!endif
!ifndef ICON
  !error "ICON is not defined"
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Tindra"
!define MAIN_WINDOW_CLASS "_Vexmo_LunarCalendar"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ravlo"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUNONCE_KEY "Software\Microsoft\Windows\CurrentVersion\RunOnce"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Ravlo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "CompanyName" "Corvale"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright © 2026 Corvale"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Ravlo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "现在启动 ${PRODUCT}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Var WasRunning

; Closes a running copy the way its exit command does, so the shell gets its
; clock back, and waits up to ten seconds for it to go.
!macro CloseRunningCopy un
Function ${un}CloseRunningCopy
  StrCpy $WasRunning 0
  FindWindow $0 "${MAIN_WINDOW_CLASS}" ""
  ${If} $0 == 0
    Return
  ${EndIf}
  StrCpy $WasRunning 1
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  StrCpy $1 0
  ${Do}
    Sleep 200
    FindWindow $0 "${MAIN_WINDOW_CLASS}" ""
    IntOp $1 $1 + 1
    ${If} $1 >= 50
      ${Break}
    ${EndIf}
  ${LoopUntil} $0 == 0
  Sleep 500
FunctionEnd
!macroend
!insertmacro CloseRunningCopy ""
!insertmacro CloseRunningCopy "un."

Section "${PRODUCT}" SecMain
  SetShellVarContext current
  Call CloseRunningCopy
  SetOutPath "$INSTDIR"
  ; The shell may still hold the old hook library for a moment; a loaded
  ; library can be renamed, not replaced.
  ${If} ${FileExists} "$INSTDIR\Zentick_x64.dll"
    Delete "$INSTDIR\Zentick_x64.dll.old"
    Rename "$INSTDIR\Zentick_x64.dll" "$INSTDIR\Zentick_x64.dll.old"
  ${EndIf}
  File "${DIST}\Ravlo.exe"
  File "${DIST}\Zentick_x64.dll"
  Delete "$INSTDIR\Zentick_x64.dll.old"
  ; The weather icons and their licence.
  SetOutPath "$INSTDIR\resources"
  File "${DIST}\resources\*.*"
  SetOutPath "$INSTDIR"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Ravlo.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Corvale"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Ravlo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; An upgrade over a running copy starts the new one in its place.
  ${If} $WasRunning == 1
  ${AndIf} ${Silent}
    Exec '"$INSTDIR\Ravlo.exe"'
  ${EndIf}
SectionEnd

; The settings ("Ravlo" in the user's application-data folder) stay unless
; the user asks: /REMOVESETTINGS when silent, a question otherwise.
Section "Uninstall"
  SetShellVarContext current
  Call un.CloseRunningCopy
  DeleteRegValue HKCU "${RUN_KEY}" "Horalu"
  ; The holiday look-up's note of the years asked today.
  DeleteRegValue HKCU "Software\Ravlo" "HolidaysAsked"
  DeleteRegKey /ifempty HKCU "Software\Ravlo"
  Delete "$INSTDIR\Ravlo.exe"
  Delete "$INSTDIR\Zentick_x64.dll"
  Delete "$INSTDIR\Zentick_x64.dll.old"
  RMDir /r "$INSTDIR\resources"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The shell may keep the hook library loaded until the user logs off: the
  ; folder then goes at the next log-on.
  ${If} ${FileExists} "$INSTDIR\*.*"
    WriteRegStr HKCU "${RUNONCE_KEY}" "RavloCleanup" '"$SYSDIR\cmd.exe" /c rmdir /s /q "$INSTDIR"'
  ${EndIf}
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    RMDir /r "$APPDATA\Ravlo"
  ${ElseIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "是否同时删除 ${PRODUCT} 的设置和天气记录？" IDNO keep
    RMDir /r "$APPDATA\Ravlo"
    keep:
  ${EndIf}
SectionEnd

Function .onInit
  SetShellVarContext current
FunctionEnd
