@echo off
rem Writes Brindole's SAS configuration on this PC with quorvel and checks
rem quorvel's exit status, as a deployment or login script would. Keep it
rem beside quorvel.exe (for example on a share) and run it on each PC.
rem
rem Exit status of this script:
rem   0    c:\brindole\brindole.cfg written
rem   1    quorvel could not read or write a file (its report is in the log)
rem   2    no SASV9.CFG of SAS 9.1 found on this PC
rem   255  quorvel could not prepare its run
setlocal

set QUORVEL=%~dp0quorvel.exe
set TARGET=c:\brindole
set LOG=%TEMP%\quorvel-%COMPUTERNAME%.log

rem SAS 9.1 is a 32-bit program: on 64-bit Windows it is in Program Files (x86).
set SASDIR=C:\Programmi\SAS\SAS 9.1
if exist "%ProgramFiles%\SAS\SAS 9.1\SASV9.CFG" set SASDIR=%ProgramFiles%\SAS\SAS 9.1
if defined ProgramFiles(x86) if exist "%ProgramFiles(x86)%\SAS\SAS 9.1\SASV9.CFG" set SASDIR=%ProgramFiles(x86)%\SAS\SAS 9.1
if not exist "%SASDIR%\SASV9.CFG" goto no_sas

rem quorvel writes into an existing folder only.
if not exist "%TARGET%\" mkdir "%TARGET%"

rem A batch file waits for quorvel; its standard output and error go to the log.
"%QUORVEL%" "%SASDIR%\SASV9.CFG" "%TARGET%\brindole.cfg" > "%LOG%" 2>&1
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
