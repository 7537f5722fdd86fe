@echo off
rem Writes Brindole's SAS configuration on this PC with quorvel and checks
rem quorvel's exit status, as a deployment or startup script would. Run it
rem on each PC from the release's folder on a share: it finds quorvel.exe
rem beside itself or one folder up (the release keeps it in esempi\).
rem
rem It looks for SAS 9.1 where velko does, in the same order, so that both
rem judge a PC alike: \Programmi\SAS\SAS 9.1 on the drives d, c, e ... z, then
rem SAS\SAS 9.1 in the folders that ProgramFiles, ProgramFiles(x86) and
rem ProgramW6432 name, as a 32-bit program such as velko sees them: on 64-bit
rem Windows its ProgramFiles is the (x86) folder, whereas a 64-bit cmd's is
rem C:\Program Files. As for velko, only a file stored as sas.exe in lower
rem case counts, and the SASV9.CFG beside the first one found is used.
rem
rem Exit status of this script:
rem   0    c:\brindole\brindole.cfg written
rem   1    quorvel could not read or write a file (its report is in the log),
rem        or the SAS 9.1 found has no SASV9.CFG beside sas.exe: nothing written
rem   2    no SAS 9.1 on this PC: nothing written
rem   255  quorvel could not prepare its run (its box waited for an OK)
setlocal

set QUORVEL=%~dp0quorvel.exe
if not exist "%QUORVEL%" set QUORVEL=%~dp0..\quorvel.exe
set TARGET=c:\brindole
set LOG=%TEMP%\quorvel-%COMPUTERNAME%.log

set SASDIR=
for %%d in (d c e f g h i l m n o p q r s t u v z) do if not defined SASDIR call :look "%%d:\Programmi\SAS\SAS 9.1"
rem ProgramFiles as velko sees it: the (x86) folder wherever there is one.
set PROGRAMS32=%ProgramFiles(x86)%
if not defined PROGRAMS32 set PROGRAMS32=%ProgramFiles%
if not defined SASDIR call :look_below "%PROGRAMS32%"
if not defined SASDIR call :look_below "%ProgramFiles(x86)%"
if not defined SASDIR call :look_below "%ProgramW6432%"
if not defined SASDIR goto no_sas
rem quorvel would take a missing input for an empty one and still succeed.
if not exist "%SASDIR%\SASV9.CFG" goto no_config

rem quorvel writes into an existing folder only.
if not exist "%TARGET%\" mkdir "%TARGET%"

rem A batch file waits for quorvel. With its input from nul it never waits
rem for a typed name; its standard output and error go to the log.
"%QUORVEL%" "%SASDIR%\SASV9.CFG" "%TARGET%\brindole.cfg" < nul > "%LOG%" 2>&1
set STATUS=%ERRORLEVEL%

if "%STATUS%" == "0" goto written
if "%STATUS%" == "1" goto failed
echo %COMPUTERNAME%: quorvel could not start (exit status %STATUS%)
exit /b %STATUS%

:written
echo %COMPUTERNAME%: Brindole configured from "%SASDIR%\SASV9.CFG"
exit /b 0

:failed
echo %COMPUTERNAME%: Brindole NOT configured, quorvel reported:
type "%LOG%"
exit /b 1

:no_sas
echo %COMPUTERNAME%: no SAS 9.1 found, Brindole not configured
exit /b 2

:no_config
echo %COMPUTERNAME%: "%SASDIR%\SASV9.CFG" is missing, Brindole not configured
exit /b 1

rem :look_below "FOLDER" - SAS\SAS 9.1 in the folder a variable names, when it
rem is a full path from a drive letter (X:\...); nothing else is looked in.
:look_below
set FOLDER=%~1
if not defined FOLDER exit /b
if not "%FOLDER:~1,2%" == ":\" exit /b
if "%FOLDER:~-1%" == "\" set FOLDER=%FOLDER:~0,-1%
call :look "%FOLDER%\SAS\SAS 9.1"
exit /b

rem :look FOLDER - sets SASDIR to the folder when it holds a file stored as sas.exe.
:look
for /f "delims=" %%n in ('dir /b /a-d "%~1\sas.exe" 2^>nul') do if "%%n" == "sas.exe" set "SASDIR=%~1"
exit /b
