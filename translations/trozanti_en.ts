<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>BoardTexts</name>
    <message>
        <source>Tablero</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Fila %1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>Columna %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>bandera</source>
        <translation>flag</translation>
    </message>
    <message>
        <source>interrogante</source>
        <translation>question mark</translation>
    </message>
    <message>
        <source>cubierta</source>
        <translation>covered</translation>
    </message>
    <message>
        <source>mina</source>
        <translation>mine</translation>
    </message>
    <message>
        <source>%1, bandera errónea</source>
        <translation>%1, wrong flag</translation>
    </message>
    <message>
        <source>vacía, bandera errónea</source>
        <translation>empty, wrong flag</translation>
    </message>
    <message>
        <source>vacía</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Fila %1, columna %2: %3</source>
        <translation>Row %1, column %2: %3</translation>
    </message>
    <message>
        <source>Has ganado en %1</source>
        <translation>You won in %1</translation>
    </message>
    <message>
        <source>Has descubierto una mina: has perdido</source>
        <translation>You uncovered a mine: you lost</translation>
    </message>
    <message>
        <source>Se acabó el tiempo: has perdido</source>
        <translation>Time is up: you lost</translation>
    </message>
    <message numerus="yes">
        <source>Se descubrieron %n casillas</source>
        <translation>
            <numerusform>%n square uncovered</numerusform>
            <numerusform>%n squares uncovered</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Descubrir</source>
        <translation>Uncover</translation>
    </message>
    <message>
        <source>Marcar</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Poner el cursor</source>
        <translation>Put the cursor here</translation>
    </message>
    <message>
        <source>Borde</source>
        <translation>Edge</translation>
    </message>
    <message>
        <source>Sin efecto</source>
        <translation>No effect</translation>
    </message>
    <message>
        <source>Personalizado</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>%1: %2 por %3, una mina</source>
        <translation>%1: %2 by %3, one mine</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 por %3, %n minas</source>
        <translation>
            <numerusform>%1: %2 by %3, %n mine</numerusform>
            <numerusform>%1: %2 by %3, %n mines</numerusform>
        </translation>
    </message>
    <message>
        <source>Modo Contrarreloj activado: el reloj empieza en %1</source>
        <translation>Countdown mode on: the clock starts at %1</translation>
    </message>
    <message>
        <source>Modo Contrarreloj desactivado: el reloj empieza en %1</source>
        <translation>Countdown mode off: the clock starts at %1</translation>
    </message>
    <message>
        <source>Quedan 10 segundos</source>
        <translation>10 seconds left</translation>
    </message>
    <message>
        <source>Minas: %1. Tiempo: %2</source>
        <translation>Mines: %1. Time: %2</translation>
    </message>
    <message>
        <source>Minas: %1</source>
        <translation>Mines: %1</translation>
    </message>
    <message>
        <source>Tiempo: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>1 fila</source>
        <translation>1 row</translation>
    </message>
    <message>
        <source>%1 filas</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>1 columna</source>
        <translation>1 column</translation>
    </message>
    <message>
        <source>%1 columnas</source>
        <translation>%1 columns</translation>
    </message>
    <message>
        <source>%1 por %2</source>
        <translation>%1 by %2</translation>
    </message>
</context>
<context>
    <name>ConfigNotice</name>
    <message>
        <source>%1 es un enlace simbólico de otro usuario</source>
        <translation>%1 is another user&apos;s symbolic link</translation>
    </message>
    <message>
        <source>no se puede abrir %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>no se puede leer %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 no es un archivo normal</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>%1 ocupa más de 4 MiB</source>
        <translation>%1 is larger than 4 MiB</translation>
    </message>
    <message>
        <source>%1 ocuparía más de 4 MiB</source>
        <translation>%1 would be larger than 4 MiB</translation>
    </message>
    <message>
        <source>%1 es de otro usuario</source>
        <translation>%1 belongs to another user</translation>
    </message>
    <message>
        <source>%1 es de solo lectura</source>
        <translation>%1 is read-only</translation>
    </message>
    <message>
        <source>%1 sigue bloqueado por otro programa</source>
        <translation>%1 is still locked by another program</translation>
    </message>
    <message>
        <source>%1 no se puede usar</source>
        <translation>%1 cannot be used</translation>
    </message>
    <message>
        <source>trozanti: %1; se juega con los valores iniciales y no se guardará nada</source>
        <translation>trozanti: %1; the game plays on its defaults and will save nothing</translation>
    </message>
    <message>
        <source>trozanti: %1; no se guardará nada</source>
        <translation>trozanti: %1; nothing will be saved</translation>
    </message>
    <message>
        <source>trozanti: %1; no se guardaron los últimos cambios</source>
        <translation>trozanti: %1; the last changes were not saved</translation>
    </message>
    <message>
        <source>trozanti: %1</source>
        <translation>trozanti: %1</translation>
    </message>
    <message>
        <source>%1 tiene más de un nombre (enlaces duros)</source>
        <translation>%1 has more than one name (hard links)</translation>
    </message>
    <message>
        <source>no se crea la carpeta %1 dentro de una carpeta de otro usuario</source>
        <translation>the folder %1 is not made inside another user&apos;s folder</translation>
    </message>
    <message>
        <source>%1 está en una carpeta donde otro usuario puede cambiar los nombres</source>
        <translation>%1 is in a folder where another user can change the names</translation>
    </message>
    <message>
        <source>el sistema de archivos de %1 no guarda permisos</source>
        <translation>the file system of %1 keeps no permissions</translation>
    </message>
    <message>
        <source>trozanti: %1; se guarda sin los permisos del archivo anterior</source>
        <translation>trozanti: %1; it is saved without the old file&apos;s permissions</translation>
    </message>
</context>
<context>
    <name>Level</name>
    <message>
        <source>&amp;Principiante</source>
        <translation>&amp;Beginner</translation>
    </message>
    <message>
        <source>&amp;Intermedio</source>
        <translation>&amp;Intermediate</translation>
    </message>
    <message>
        <source>&amp;Experto</source>
        <translation>&amp;Expert</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>&amp;Sí</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Aceptar</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Trozanti %1 — del equipo de Trozanti</source>
        <translation>Trozanti %1 — by the Trozanti team</translation>
    </message>
    <message>
        <source>Enviar mail</source>
        <translation>Send mail</translation>
    </message>
    <message>
        <source>Visitar Fanpage</source>
        <translation>Visit the fan page</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Acerca de %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>frmBestTimes</name>
    <message>
        <source>Mejores Tiempos</source>
        <translation>Best Times</translation>
    </message>
    <message>
        <source>%1:</source>
        <comment>a level&apos;s name before its best time</comment>
        <translation>%1:</translation>
    </message>
    <message>
        <source>&amp;Restablecer</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Se restablecerán los tiempos para todos los tableros</source>
        <translation>The times of every board will be reset</translation>
    </message>
    <message>
        <source>Confirmar Operación</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>%1 %2, %3</source>
        <translation>%1 %2, %3</translation>
    </message>
    <message>
        <source>%1. %2. %3</source>
        <translation>%1. %2. %3</translation>
    </message>
</context>
<context>
    <name>frmCustom</name>
    <message>
        <source>Personalizar Tablero</source>
        <translation>Custom Board</translation>
    </message>
    <message>
        <source>Filas:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Columnas:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>Minas:</source>
        <translation>Mines:</translation>
    </message>
    <message>
        <source>(entre 1 y 24)</source>
        <translation>(1 to 24)</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>El tablero debe tener al menos una fila</source>
        <translation>The board must have at least one row</translation>
    </message>
    <message>
        <source>El tablero no puede tener mas de 24 filas</source>
        <translation>The board cannot have more than 24 rows</translation>
    </message>
    <message>
        <source>El tablero debe tener al menos una columna</source>
        <translation>The board must have at least one column</translation>
    </message>
    <message>
        <source>El tablero no puede tener mas de 24 columnas</source>
        <translation>The board cannot have more than 24 columns</translation>
    </message>
    <message>
        <source>El tablero debe contener al menos una mina</source>
        <translation>The board must hold at least one mine</translation>
    </message>
    <message>
        <source>El tablero no puede contener mas de %1 minas</source>
        <translation>The board cannot hold more than %1 mines</translation>
    </message>
    <message>
        <source>Tablero Inválido</source>
        <translation>Invalid Board</translation>
    </message>
    <message>
        <source>(entre 1 y %1)</source>
        <translation>(1 to %1)</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>¡Trozanti! ¡Trozanti!</source>
        <translation>Trozanti! Trozanti!</translation>
    </message>
    <message>
        <source>&amp;Archivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nueva partida</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>Mejores &amp;Tiempos...</source>
        <translation>Best &amp;Times...</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Opciones</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Modo Contrarrelo&amp;j</source>
        <translation>&amp;Countdown Mode</translation>
    </message>
    <message>
        <source>&amp;Tablero</source>
        <translation>&amp;Board</translation>
    </message>
    <message>
        <source>Pers&amp;onalizado...</source>
        <translation>C&amp;ustom...</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Acerca de...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Se cancelará la partida en curso</source>
        <translation>The game in progress will be cancelled</translation>
    </message>
    <message>
        <source>Confirmar Operación</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>frmNewBestTime</name>
    <message>
        <source>Mejores Tiempos</source>
        <translation>Best Times</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>¡Has obtenido el mejor tiempo en el nivel %1! Ingresa tu nombre:</source>
        <translation>You have the best time on the %1 level! Enter your name:</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>trozanti %1
Copyright (c) 2026 The Trozanti developers
Licencia MIT: es software libre, puede modificarlo y redistribuirlo.
No hay NINGUNA GARANTÍA, hasta donde permite la ley.
</source>
        <translation>trozanti %1
Copyright (c) 2026 The Trozanti developers
MIT licence: this is free software, you may change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>argumento inesperado: «%1»</source>
        <translation>unexpected argument: “%1”</translation>
    </message>
    <message>
        <source>opción desconocida: «%1»</source>
        <translation>unknown option: “%1”</translation>
    </message>
    <message>
        <source>falta el valor de la opción «%1»</source>
        <translation>the option “%1” needs a value</translation>
    </message>
    <message>
        <source>no hay ninguna pantalla: ni DISPLAY ni WAYLAND_DISPLAY están definidas. Abre el juego desde una sesión gráfica o elige una plataforma de Qt con -platform</source>
        <translation>there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Open the game from a graphical session or choose a Qt platform with -platform</translation>
    </message>
    <message>
        <source>Qt no tiene la plataforma «%1»; no hay ninguna instalada</source>
        <translation>Qt has no platform “%1”; none is installed</translation>
    </message>
    <message>
        <source>Qt no tiene la plataforma «%1»; las instaladas son: %2</source>
        <translation>Qt has no platform “%1”; the installed ones are: %2</translation>
    </message>
    <message>
        <source>la plataforma «%1» necesita una pantalla X, y DISPLAY no está definida</source>
        <translation>the platform “%1” needs an X display, and DISPLAY is not set</translation>
    </message>
    <message>
        <source>no se pudo escribir la salida</source>
        <translation>could not write the output</translation>
    </message>
    <message>
        <source>Uso: trozanti [OPCIÓN]...
Juego de lógica: descubre todas las casillas libres del tablero sin pisar
ninguna mina.

  -h, --help     muestra esta ayuda y termina
  -v, --version  muestra la versión y la licencia y termina
  --             termina las opciones

En el tablero, la tecla T dice las minas que faltan y el tiempo, para
jugar con un lector de pantalla.

Acepta también las opciones de Qt, como -platform, -style, -display
o -session. Más información en el manual: man 6 trozanti.
</source>
        <translation>Usage: trozanti [OPTION]...
A logic game: uncover every free square of the board without stepping on
a mine.

  -h, --help     show this help and exit
  -v, --version  show the version and the licence and exit
  --             end the options

On the board, the T key says the mines left and the time, for playing
with a screen reader.

Qt&apos;s own options are taken too, such as -platform, -style, -display
or -session. More in the manual: man 6 trozanti.
</translation>
    </message>
</context>
</TS>
