@echo off
rem Writes Brindole's SAS configuration on this PC with quorvel and checks
rem quorvel's exit status, as a deployment or startup script would. Run it
rem on each PC from the release's folder on a share: it finds quorvel.exe
rem beside itself or one folder up (the release keeps it in esempi\).
rem
rem Exit status of this script:
rem   0    c:\brindole\brindole.cfg written
rem   1    quorvel could not read or write a file (its report is in the log)
rem   2    no SASV9.CFG of SAS 9.1 found on this PC: nothing written
rem   255  quorvel could not prepare its run (its box waited for an OK)
setlocal

set QUORVEL=%~dp0quorvel.exe
if not exist "%QUORVEL%" set QUORVEL=%~dp0..\quorvel.exe
set TARGET=c:\brindole
set LOG=%TEMP%\quorvel-%COMPUTERNAME%.log

rem SAS 9.1 is a 32-bit program: on 64-bit Windows it is in Program Files (x86).
set SASDIR=C:\Programmi\SAS\SAS 9.1
if exist "%ProgramFiles%\SAS\SAS 9.1\SASV9.CFG" set SASDIR=%ProgramFiles%\SAS\SAS 9.1
if defined ProgramFiles(x86) if exist "%ProgramFiles(x86)%\SAS\SAS 9.1\SASV9.CFG" set SASDIR=%ProgramFiles(x86)%\SAS\SAS 9.1
rem quorvel would take a missing input for an empty one and still succeed.
if not exist "%SASDIR%\SASV9.CFG" goto no_sas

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
echo %COMPUTERNAME%: no SAS 9.1 configuration found, Brindole not configured
exit /b 2
