@echo off
rem Installs Velko on this PC with velko, unattended, and checks velko's
rem exit status, as a deployment or startup script would. Run it on each
rem PC from the release's folder on a share: it finds velko.exe beside
rem itself or one folder up (the release keeps it in esempi\).
rem
rem velko needs the folder c:\korvan with Velko's importa.sas in it; it writes
rem c:\korvan\korvan.cfg and c:\korvan\carica.bat there. It looks for SAS 9.1
rem by itself, in this order: \Programmi\SAS\SAS 9.1 on the drives d, c, e ... z,
rem then SAS\SAS 9.1 in the folders that ProgramFiles, ProgramFiles(x86) and
rem ProgramW6432 name (brindole-deploy.bat looks in the same places). To name
rem sas.exe instead, put its path in quotes after /S below.
rem
rem Exit status of this script, the same as velko's:
rem   0    Velko installed (c:\korvan\carica.bat written)
rem   1    not installed: c:\korvan\importa.sas missing or no SASV9.CFG
rem        beside sas.exe (nothing written), or a file could not be read or
rem        written; the log says which
rem   2    no SAS 9.1 on this PC: nothing written
rem   other velko could not start
setlocal

set VELKO=%~dp0velko.exe
if not exist "%VELKO%" set VELKO=%~dp0..\velko.exe
set LOG=%TEMP%\velko-%COMPUTERNAME%.log

rem start /wait waits for velko and sets ERRORLEVEL to its exit status.
start "" /wait "%VELKO%" /S "/LOG=%LOG%"
set STATUS=%ERRORLEVEL%

if "%STATUS%" == "0" goto installed
if "%STATUS%" == "1" goto failed
if "%STATUS%" == "2" goto no_sas
echo %COMPUTERNAME%: velko could not start (exit status %STATUS%)
exit /b %STATUS%

:installed
echo %COMPUTERNAME%: Velko installed, log in "%LOG%"
exit /b 0

:failed
echo %COMPUTERNAME%: Velko NOT installed, velko's log:
type "%LOG%"
exit /b 1

:no_sas
echo %COMPUTERNAME%: no SAS 9.1 found, Velko not installed
exit /b 2
