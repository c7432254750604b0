; The Windows installer of Lanmora, made by tools/windows-package.sh (makensis from Debian's nsis):
;   makensis -DVERSION=3.0 -DPROGRAM=FOLDER -DFILES=NSH_FOLDER -DICON=FILE.ico -DOUTFILE=SETUP.exe
;            lanmora.nsi
; PROGRAM is the finished program folder; FILES holds install_files.nsh and uninstall_files.nsh,
; the lines that install and remove exactly the files of PROGRAM.
;
; One installation per machine, for every account. The program keeps its files (sim.ini, sy\ and
; the others) in its own folder when it may write there, and each student's work must land where
; the teacher looks: so the folder is C:\Lanmora unless chosen otherwise, and the installer lets
; every user of the machine change files in it. Silent for a room of PCs:
;   lanmora-3.0-setup.exe /S [/D=D:\Lanmora]
; The uninstaller removes what the installer put there and leaves the students' files.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "StrFunc.nsh"
${StrStr}

!define NAME "Lanmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanmora"
; The Start menu's entries keep one name in every language, so any uninstaller finds them.
!define STUDENT_LINK "Lanmora 网络实验室"
!define UNINSTALL_LINK "卸载 Lanmora"
; The well-known identifier of the local group Users, whatever the system's language calls it.
!define USERS_GROUP "*S-1-5-32-545"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir ""
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString CannotWrite ${LANG_SIMPCHINESE} "无法写入文件夹 $INSTDIR，请选择另一个文件夹。"
LangString CannotWrite ${LANG_ENGLISH} "Cannot write to the folder $INSTDIR; choose another folder."

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ; A /D= folder that NSIS finds unusable (a file in its way, a drive that is not there) would
  ; quietly become the default one: the folder asked for is the one checked, and refused.
  System::Call 'kernel32::GetCommandLineW() w .r0'
  ${StrStr} $1 $0 " /D="
  ${If} $1 != ""
    StrCpy $INSTDIR $1 "" 4
  ${ElseIf} $INSTDIR == ""
    ; C:\Lanmora: the root of the system's drive.
    StrCpy $INSTDIR "$WINDIR" 2
    StrCpy $INSTDIR "$INSTDIR\${NAME}"
  ${EndIf}
  ${If} ${Silent}
    Call CheckFolder
  ${EndIf}
FunctionEnd

; A folder the installer cannot write is refused with a message (silently: exit status 2).
Function CheckFolder
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\.lanmora-setup-test" w
  ${If} ${Errors}
    MessageBox MB_ICONSTOP|MB_OK "$(CannotWrite)" /SD IDOK
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    Abort
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\.lanmora-setup-test"
FunctionEnd

Section "Lanmora"
  SetOutPath "$INSTDIR"
  !include "${FILES}\install_files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Every account may change the program's files in its folder (sim.ini, sy\ ...).
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR" /grant "${USERS_GROUP}:(OI)(CI)M"'
  Pop $0
  DetailPrint "icacls: $0"

  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${STUDENT_LINK}.lnk" "$INSTDIR\lanmora.exe" "" \
    "$INSTDIR\lanmora.exe" 0
  ; The teacher's window gets its Start-menu entry here, beside the student's, once it is part of
  ; the program folder (its executable in install_files.nsh and uninstall_files.nsh).
  CreateShortcut "$SMPROGRAMS\${NAME}\${UNINSTALL_LINK}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lanmora.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; Only the installed files go, one by one; a folder goes only when it is left empty, so the
; students' sim.ini, sims.ini, simb.ini, sy\ and whatever else they saved stay.
Section "Uninstall"
  !include "${FILES}\uninstall_files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}\${STUDENT_LINK}.lnk"
  Delete "$SMPROGRAMS\${NAME}\${UNINSTALL_LINK}.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
