<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Certificate</name>
    <message>
        <source>Page %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Calibración del combustible</translation>
    </message>
    <message>
        <source>Registers before and after</source>
        <translation>Registros antes y después</translation>
    </message>
    <message>
        <source>Not known: the instrument was not read after the write.</source>
        <translation>Desconocido: el instrumento no se leyó después de la escritura.</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punto</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Volume: the steps added up. Reading: the fuel sensor&apos;s, 1/20 V each.</source>
        <translation>Volumen: los pasos sumados. Lectura: la del sensor de combustible, 1/20 V cada una.</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Resolution: 1 volume unit</source>
        <translation>Resolución: 1 ud. de volumen</translation>
    </message>
    <message>
        <source>Resolution: %1 volume units</source>
        <translation>Resolución: %1 uds. de volumen</translation>
    </message>
    <message>
        <source>THIS WRITE FAILED: the instrument did not take every register. The setup below is what it holds after the write.</source>
        <translation>ESTA ESCRITURA FALLÓ: el instrumento no aceptó todos los registros. La configuración de abajo es lo que contiene después de la escritura.</translation>
    </message>
    <message>
        <source>THIS WRITE FAILED: the instrument did not take %1. The setup below is what it holds after the write.</source>
        <translation>ESTA ESCRITURA FALLÓ: el instrumento no aceptó %1. La configuración de abajo es lo que contiene después de la escritura.</translation>
    </message>
    <message>
        <source>THIS WRITE IS UNFINISHED: it was begun and never completed (the program ended during it). What the instrument holds is not known.</source>
        <translation>ESTA ESCRITURA ESTÁ INCOMPLETA: se empezó y nunca se terminó (el programa acabó durante ella). No se sabe qué contiene el instrumento.</translation>
    </message>
    <message>
        <source>THIS WRITE WAS INTERRUPTED: it was stopped before its end; some registers were not written.</source>
        <translation>ESTA ESCRITURA SE INTERRUMPIÓ: se detuvo antes de su final; algunos registros no se escribieron.</translation>
    </message>
    <message>
        <source>CONTACT WAS LOST DURING THIS WRITE: the instrument stopped answering before its end.</source>
        <translation>SE PERDIÓ EL CONTACTO DURANTE ESTA ESCRITURA: el instrumento dejó de responder antes del final.</translation>
    </message>
    <message>
        <source>THIS WRITE WAS CALLED OFF: nothing was written to the instrument.</source>
        <translation>ESTA ESCRITURA SE CANCELÓ: no se escribió nada en el instrumento.</translation>
    </message>
    <message>
        <source>Phone %1</source>
        <translation>Teléfono %1</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>no disponible</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>Vehicle and instrument</source>
        <translation>Vehículo e instrumento</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>(not named)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>no valid unit (code %1)</source>
        <translation>ninguna unidad válida (código %1)</translation>
    </message>
    <message>
        <source> (register E11 holds %1)</source>
        <translation> (el registro E11 contiene %1)</translation>
    </message>
    <message>
        <source>%1 (the default)</source>
        <translation>%1 (el valor predeterminado)</translation>
    </message>
    <message>
        <source>%1 (not the default %2)</source>
        <translation>%1 (no el predeterminado %2)</translation>
    </message>
    <message>
        <source>all passed</source>
        <translation>todas superadas</translation>
    </message>
    <message>
        <source>Calibration value</source>
        <translation>Valor de calibración</translation>
    </message>
    <message>
        <source>%1 (calibration constant for distance)</source>
        <translation>%1 (constante de calibración de la distancia)</translation>
    </message>
    <message>
        <source>Unit for distance</source>
        <translation>Unidad de distancia</translation>
    </message>
    <message>
        <source>Unit for speed</source>
        <translation>Unidad de velocidad</translation>
    </message>
    <message>
        <source>Time calibration</source>
        <translation>Calibración del reloj</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Puerto serie</translation>
    </message>
    <message>
        <source>Basic setups</source>
        <translation>Configuraciones básicas</translation>
    </message>
    <message>
        <source>as required</source>
        <translation>conformes</translation>
    </message>
    <message>
        <source>NOT as required</source>
        <translation>NO conformes</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Comprobaciones</translation>
    </message>
    <message>
        <source>Setup as written</source>
        <translation>Configuración escrita</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>not known: the instrument was not read after the write</source>
        <translation>desconocido: el instrumento no se leyó después de la escritura</translation>
    </message>
    <message>
        <source>Clock setting</source>
        <translation>Ajuste del reloj</translation>
    </message>
    <message>
        <source>Instrument&apos;s time before</source>
        <translation>Hora del instrumento antes</translation>
    </message>
    <message>
        <source>Time set</source>
        <translation>Hora ajustada</translation>
    </message>
    <message>
        <source>1 register changed (marked %1)</source>
        <translation>1 registro cambiado (marcado con %1)</translation>
    </message>
    <message>
        <source>%1 registers changed (marked %2)</source>
        <translation>%1 registros cambiados (marcados con %2)</translation>
    </message>
    <message>
        <source>The registers after the write are not known</source>
        <translation>No se conocen los registros después de la escritura</translation>
    </message>
    <message>
        <source>The registers before the write are not known</source>
        <translation>No se conocen los registros antes de la escritura</translation>
    </message>
    <message>
        <source>; %1 marks a register not taken</source>
        <translation>; %1 marca un registro no aceptado</translation>
    </message>
    <message>
        <source>Setup certificate</source>
        <translation>Certificado de configuración</translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation>Resultado: %1</translation>
    </message>
    <message>
        <source>Entry %1 of the workshop&apos;s record</source>
        <translation>Entrada %1 del registro del taller</translation>
    </message>
    <message>
        <source>Installer&apos;s signature</source>
        <translation>Firma del instalador</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Tripmeter installation is invalid. Unit will not work properly at speeds over %1</source>
        <translation>La instalación del ordenador de viaje no es válida. El instrumento no funcionará bien a velocidades superiores a %1</translation>
    </message>
    <message>
        <source>it holds %1</source>
        <translation>contiene %1</translation>
    </message>
    <message>
        <source>; it holds %1</source>
        <translation>; contiene %1</translation>
    </message>
    <message>
        <source>Verified: the setup was found as in %1; nothing was written</source>
        <translation>Verificado: la configuración se encontró igual que en %1; no se escribió nada</translation>
    </message>
    <message>
        <source>Verified: the setup was found as before entry %1; nothing was written</source>
        <translation>Verificado: la configuración se encontró igual que antes de la entrada %1; no se escribió nada</translation>
    </message>
    <message>
        <source>Verified: the setup was found as read; nothing was written</source>
        <translation>Verificado: la configuración se encontró tal como se leyó; no se escribió nada</translation>
    </message>
    <message>
        <source>Setup as found</source>
        <translation>Configuración encontrada</translation>
    </message>
    <message>
        <source>(workshop not named)</source>
        <translation>(taller sin indicar)</translation>
    </message>
    <message>
        <source>volume %1, reading %2 (%3)</source>
        <translation>volumen %1, lectura %2 (%3)</translation>
    </message>
    <message>
        <source>Fuel point %1</source>
        <translation>Punto de combustible %1</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flota</translation>
    </message>
    <message>
        <source>Check code: %1</source>
        <translation>Código de verificación: %1</translation>
    </message>
    <message>
        <source>Anyone may check this certificate against the workshop&apos;s record at:</source>
        <translation>Cualquiera puede verificar este certificado con el registro del taller en:</translation>
    </message>
</context>
<context>
    <name>CertificateDialogs</name>
    <message>
        <source>Setup certificate, entry %1</source>
        <translation>Certificado de configuración, entrada %1</translation>
    </message>
    <message>
        <source>Save as &amp;PDF...</source>
        <translation>Guardar como &amp;PDF...</translation>
    </message>
    <message>
        <source>Save setup certificate as PDF</source>
        <translation>Guardar el certificado de configuración como PDF</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)|*.pdf</source>
        <translation>Documento PDF (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Taller</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <source>&amp;Phone:</source>
        <translation>&amp;Teléfono:</translation>
    </message>
    <message>
        <source>Record &amp;server:</source>
        <translation>&amp;Servidor del registro:</translation>
    </message>
    <message>
        <source>The PostgreSQL server that keeps the record of all the workshop&apos;s PCs; empty: this PC&apos;s record only. The password goes into ~/.pgpass.</source>
        <translation>El servidor PostgreSQL que guarda el registro de todos los PC del taller; vacío: solo el registro de este PC. La contraseña va en ~/.pgpass.</translation>
    </message>
    <message>
        <source>Record&apos;s &amp;web address:</source>
        <translation>Dirección &amp;web del registro:</translation>
    </message>
    <message>
        <source>Where anyone holding a certificate can check it against the record; certificates of entries on the record server print it with their check code, also as a QR code. Empty: no address is printed.</source>
        <translation>Donde cualquiera que tenga un certificado puede verificarlo con el registro; los certificados de las entradas del servidor del registro la imprimen con su código de verificación, también como código QR. Vacío: no se imprime ninguna dirección.</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
</context>
<context>
    <name>Checks</name>
    <message>
        <source>Basic setups not default</source>
        <translation>Configuraciones básicas no predeterminadas</translation>
    </message>
    <message>
        <source>1:st basic setup has been changed</source>
        <translation>Se ha cambiado la 1.ª configuración básica</translation>
    </message>
    <message>
        <source>Failed to do 1:st basic setup</source>
        <translation>Falló la 1.ª configuración básica</translation>
    </message>
    <message>
        <source>2:nd basic setup has been changed</source>
        <translation>Se ha cambiado la 2.ª configuración básica</translation>
    </message>
    <message>
        <source>Failed to do 2:nd basic setup</source>
        <translation>Falló la 2.ª configuración básica</translation>
    </message>
    <message>
        <source>Calibration constant not consistent</source>
        <translation>Constante de calibración incoherente</translation>
    </message>
    <message>
        <source>Calibration constant has been set to default</source>
        <translation>La constante de calibración se ha puesto al valor predeterminado</translation>
    </message>
    <message>
        <source>Failed to set calibration constant to default</source>
        <translation>No se pudo poner la constante de calibración al valor predeterminado</translation>
    </message>
    <message>
        <source>Fuel calibration invalid</source>
        <translation>Calibración del combustible no válida</translation>
    </message>
    <message>
        <source>Fuel calibration has been set to default</source>
        <translation>La calibración del combustible se ha puesto al valor predeterminado</translation>
    </message>
    <message>
        <source>Failed to set fuel calibration to default</source>
        <translation>No se pudo poner la calibración del combustible al valor predeterminado</translation>
    </message>
    <message>
        <source>Serial port configuration not default</source>
        <translation>Configuración del puerto serie no predeterminada</translation>
    </message>
    <message>
        <source>Serial port configuration has been set to default</source>
        <translation>La configuración del puerto serie se ha puesto al valor predeterminado</translation>
    </message>
    <message>
        <source>Failed to set serial port configuration to default</source>
        <translation>No se pudo poner la configuración del puerto serie al valor predeterminado</translation>
    </message>
    <message>
        <source>Time calibration not default</source>
        <translation>Calibración del reloj no predeterminada</translation>
    </message>
    <message>
        <source>Time calibration has been set to default</source>
        <translation>La calibración del reloj se ha puesto al valor predeterminado</translation>
    </message>
    <message>
        <source>Failed to set time calibration to default</source>
        <translation>No se pudo poner la calibración del reloj al valor predeterminado</translation>
    </message>
    <message>
        <source>Measuring units not default</source>
        <translation>Unidades de medida no predeterminadas</translation>
    </message>
    <message>
        <source>Units have been set to default</source>
        <translation>Las unidades se han puesto a los valores predeterminados</translation>
    </message>
    <message>
        <source>Failed to set units to default</source>
        <translation>No se pudieron poner las unidades a los valores predeterminados</translation>
    </message>
    <message>
        <source>Basic setups</source>
        <translation>Configuraciones básicas</translation>
    </message>
    <message>
        <source>Calibration constant</source>
        <translation>Constante de calibración</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Calibración del combustible</translation>
    </message>
    <message>
        <source>Serial port configuration</source>
        <translation>Configuración del puerto serie</translation>
    </message>
    <message>
        <source>Time calibration</source>
        <translation>Calibración del reloj</translation>
    </message>
    <message>
        <source>Measuring units</source>
        <translation>Unidades de medida</translation>
    </message>
</context>
<context>
    <name>CoreError</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un número entero válido</translation>
    </message>
    <message>
        <source>A name of %1 characters cannot be stored; at most %2 are allowed</source>
        <translation>No se puede guardar un nombre de %1 caracteres; se admiten como máximo %2</translation>
    </message>
    <message>
        <source>A name holding a line break cannot be stored</source>
        <translation>No se puede guardar un nombre con un salto de línea</translation>
    </message>
    <message>
        <source>There is no entry %1</source>
        <translation>No existe la entrada %1</translation>
    </message>
    <message>
        <source>Entry %1 cannot be deleted</source>
        <translation>La entrada %1 no se puede borrar</translation>
    </message>
    <message>
        <source>The user&apos;s data folder for the setup store is unknown (HOME is not set)</source>
        <translation>No se conoce la carpeta de datos del usuario para las configuraciones guardadas (HOME no está definido)</translation>
    </message>
    <message>
        <source>%1 is too short to be a set-up file (%2 bytes)</source>
        <translation>%1 es demasiado corto para ser un archivo de configuración (%2 bytes)</translation>
    </message>
    <message>
        <source>%1 gives a name of %2 characters; at most %3 are allowed</source>
        <translation>%1 indica un nombre de %2 caracteres; se admiten como máximo %3</translation>
    </message>
    <message>
        <source>%1 is too short: it has %2 bytes, its name and registers need %3</source>
        <translation>%1 es demasiado corto: tiene %2 bytes, su nombre y sus registros necesitan %3</translation>
    </message>
    <message>
        <source>%1 gives a name holding a line break</source>
        <translation>%1 indica un nombre con un salto de línea</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: %2</source>
        <translation>No se puede escribir el archivo de ajustes %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it cannot be read</source>
        <translation>No se puede escribir el archivo de ajustes %1: no se puede leer</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the value cannot be set</source>
        <translation>No se puede escribir el archivo de ajustes %1: no se puede asignar el valor</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the contents cannot be formed</source>
        <translation>No se puede escribir el archivo de ajustes %1: no se puede formar su contenido</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it would grow to %2 bytes, more than the %3 this program reads; %4 is not remembered and the file is left as it is</source>
        <translation>No se puede escribir el archivo de ajustes %1: crecería a %2 bytes, más de los %3 que lee este programa; %4 no se recuerda y el archivo queda como está</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the value of %2 holds a line break, which the file cannot keep; it is not remembered</source>
        <translation>No se puede escribir el archivo de ajustes %1: el valor de %2 contiene un salto de línea, que el archivo no puede guardar; no se recuerda</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it is not a regular file (a folder, a pipe or a device); it is left as it is</source>
        <translation>No se puede escribir el archivo de ajustes %1: no es un archivo normal (una carpeta, una tubería o un dispositivo); queda como está</translation>
    </message>
    <message>
        <source>%1: the history cannot be read: access to the file or the folder was denied (%2)</source>
        <translation>%1: no se puede leer el historial: se denegó el acceso al archivo o a la carpeta (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be read: the disk is full (reading needs room beside the file) (%2)</source>
        <translation>%1: no se puede leer el historial: el disco está lleno (leer necesita espacio junto al archivo) (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the folder or the file is read-only (%2)</source>
        <translation>%1: no se puede escribir el historial: la carpeta o el archivo es de solo lectura (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the disk is full (%2)</source>
        <translation>%1: no se puede escribir el historial: el disco está lleno (%2)</translation>
    </message>
    <message>
        <source>%1: the history is locked by another program, longer than this program waits (%2)</source>
        <translation>%1: otro programa bloquea el historial más tiempo del que espera este programa (%2)</translation>
    </message>
    <message>
        <source>%1: the history file is damaged or is not a history; it was left as it is (%2)</source>
        <translation>%1: el archivo del historial está dañado o no es un historial; se deja como está (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be used (%2)</source>
        <translation>%1: no se puede usar el historial (%2)</translation>
    </message>
    <message>
        <source>%1: the file is not a history; it was left as it is</source>
        <translation>%1: el archivo no es un historial; se deja como está</translation>
    </message>
    <message>
        <source>%1: the history was written by a later version (schema %2); this version writes schema %3</source>
        <translation>%1: el historial lo escribió una versión posterior (esquema %2); esta versión escribe el esquema %3</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 holds no history (%2)</source>
        <translation>%1 no contiene ningún historial (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the folder is read-only (%2)</source>
        <translation>%1: no se puede escribir el historial: la carpeta es de solo lectura (%2)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>No se puede reemplazar %1: %2</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot seek in %1: %2</source>
        <translation>No se puede situar la posición en %1: %2</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>No se puede bloquear %1: %2</translation>
    </message>
    <message>
        <source>Cannot cut back %1: %2</source>
        <translation>No se puede recortar %1: %2</translation>
    </message>
    <message>
        <source>Cannot look for %1: %2</source>
        <translation>No se puede buscar %1: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>No se puede crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>No se puede leer %1: no es un archivo normal (una carpeta, una tubería o un dispositivo)</translation>
    </message>
    <message>
        <source>Cannot write %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>No se puede escribir %1: no es un archivo normal (una carpeta, una tubería o un dispositivo)</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>No se puede reemplazar %1: no es un archivo normal (una carpeta, una tubería o un dispositivo)</translation>
    </message>
    <message>
        <source>Cannot create %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>No se puede crear %1: no es un archivo normal (una carpeta, una tubería o un dispositivo)</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is a link to %2, which does not exist</source>
        <translation>No se puede reemplazar %1: es un enlace a %2, que no existe</translation>
    </message>
    <message>
        <source>Cannot read %1: the file ends before byte %2</source>
        <translation>No se puede leer %1: el archivo termina antes del byte %2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than the names of a setup store can be (%3 bytes)</source>
        <translation>No se puede leer %1: es más grande (%2 bytes) de lo que pueden ser los nombres de las configuraciones guardadas (%3 bytes)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than the names of %4 records and one more can be (%3 bytes)</source>
        <translation>No se puede leer %1: es más grande (%2 bytes) de lo que pueden ser los nombres de %4 registros y uno más (%3 bytes)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than a configuration file can be (%3 bytes)</source>
        <translation>No se puede leer %1: es más grande (%2 bytes) de lo que puede ser un archivo de ajustes (%3 bytes)</translation>
    </message>
    <message>
        <source>%1 is held by %2 (process %3)</source>
        <translation>%1 está ocupado por %2 (proceso %3)</translation>
    </message>
    <message>
        <source>%1 is held by another process</source>
        <translation>%1 está ocupado por otro proceso</translation>
    </message>
    <message>
        <source>The setup store cannot be changed now: %1</source>
        <translation>Las configuraciones guardadas no se pueden cambiar ahora: %1</translation>
    </message>
    <message>
        <source>The setup store cannot be read now: %1</source>
        <translation>Las configuraciones guardadas no se pueden leer ahora: %1</translation>
    </message>
    <message>
        <source>; no store was created</source>
        <translation>; no se creó ninguna configuración guardada</translation>
    </message>
    <message>
        <source>; nothing was saved</source>
        <translation>; no se guardó nada</translation>
    </message>
    <message>
        <source>; nothing was deleted</source>
        <translation>; no se eliminó nada</translation>
    </message>
    <message>
        <source>The workshop&apos;s details cannot hold a line break: %1</source>
        <translation>Los datos del taller no pueden contener un salto de línea: %1</translation>
    </message>
    <message>
        <source>A set-up file cannot carry a name of %1 characters; at most %2 are allowed</source>
        <translation>Un archivo de configuración no puede llevar un nombre de %1 caracteres; se permiten %2 como máximo</translation>
    </message>
    <message>
        <source>A set-up file cannot carry a name holding a line break</source>
        <translation>Un archivo de configuración no puede llevar un nombre con un salto de línea</translation>
    </message>
    <message>
        <source>Entry %1 cannot be exported: it has a name of %2 characters; at most %3 are allowed, which a set-up file cannot carry</source>
        <translation>La entrada %1 no se puede exportar: tiene un nombre de %2 caracteres; se permiten %3 como máximo, un archivo de configuración no puede llevar más</translation>
    </message>
    <message>
        <source>Entry %1 cannot be exported: it has a name holding a line break, which a set-up file cannot carry</source>
        <translation>La entrada %1 no se puede exportar: su nombre contiene un salto de línea, que un archivo de configuración no puede llevar</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 holds %3 records but there is no %4 with their names; it is left as it is</source>
        <translation>Las configuraciones guardadas en %1 están incompletas: %2 contiene %3 registros pero no hay ningún %4 con sus nombres; se dejan como están</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 holds %3 records but %4 is empty, without even &quot;%5&quot; for entry 0; it is left as it is</source>
        <translation>Las configuraciones guardadas en %1 están incompletas: %2 contiene %3 registros pero %4 está vacío, sin siquiera «%5» para la entrada 0; se dejan como están</translation>
    </message>
    <message>
        <source> (it was probably cut short while it was made: removing setup.rnd and setup.txt lets the next start make it anew)</source>
        <translation> (probablemente se interrumpieron mientras se creaban: si usted elimina setup.rnd y setup.txt, el próximo inicio las crea de nuevo)</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 is empty, without even &quot;%3&quot; for entry 0; nothing was saved</source>
        <translation>Las configuraciones guardadas en %1 están incompletas: %2 está vacío, sin siquiera «%3» para la entrada 0; no se guardó nada</translation>
    </message>
    <message>
        <source>; putting back the old contents of %1 failed as well (%2), so it may hold part of the new record</source>
        <translation>; también falló la restauración del contenido anterior de %1 (%2), así que puede contener parte del registro nuevo</translation>
    </message>
    <message>
        <source>; cutting %1 back failed as well (%2), so it may end in part of the new name</source>
        <translation>; también falló el recorte de %1 (%2), así que puede terminar en parte del nombre nuevo</translation>
    </message>
    <message>
        <source>; %1 was put back, so nothing was deleted</source>
        <translation>; %1 se restauró, así que no se eliminó nada</translation>
    </message>
    <message>
        <source>; putting back %1 failed as well (%4): it has lost entry %2 while %3 still holds it, so the two are out of step</source>
        <translation>; también falló la restauración de %1 (%4): ha perdido la entrada %2 mientras %3 todavía la contiene, así que los dos ya no concuerdan</translation>
    </message>
    <message>
        <source>Neither %1 nor the user&apos;s data folder can hold the setup store</source>
        <translation>Ni %1 ni la carpeta de datos del usuario pueden contener las configuraciones guardadas</translation>
    </message>
    <message>
        <source>%1 holds %2 records but %3 has %4 names; nothing was saved</source>
        <translation>%1 contiene %2 registros pero %3 tiene %4 nombres; no se guardó nada</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>The configuration file %1 is not a regular file (it is a folder, a pipe or a device), so it is not read: the windows open at their default places. It is left as it is; remove it to have the places remembered again.</source>
        <translation>El archivo de ajustes %1 no es un archivo normal (es una carpeta, una tubería o un dispositivo), así que no se lee: las ventanas se abren en sus posiciones predeterminadas. Se deja como está; elimínelo para que las posiciones se recuerden de nuevo.</translation>
    </message>
    <message>
        <source>The configuration file %1 is larger than %2 KiB, more than this program ever writes, so it is not read: the windows open at their default places. The file is left as it is; remove or shorten it to have the places remembered again.</source>
        <translation>El archivo de ajustes %1 es mayor de %2 KiB, más de lo que este programa escribe nunca, así que no se lee: las ventanas se abren en sus posiciones predeterminadas. El archivo se deja como está; elimínelo o acórtelo para que las posiciones se recuerden de nuevo.</translation>
    </message>
    <message>
        <source>Diagnostics for Hexor</source>
        <translation>Diagnóstico para Hexor</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>FuelDrawing</name>
    <message>
        <source> Volt</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Fuel</source>
        <translation>Combustible</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>en</source>
        <extracomment>The code of this translation&apos;s language, as in its file&apos;s name: de, fr, es.</extracomment>
        <translation>es</translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>set</source>
        <translation>ajustado</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallido</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>incompleto</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrumpido</translation>
    </message>
    <message>
        <source>contact lost</source>
        <translation>contacto perdido</translation>
    </message>
    <message>
        <source>called off</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>verificado</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message numerus="yes">
        <source>The box takes at most %n characters; the rest was cut.</source>
        <translation>
            <numerusform>El cuadro admite como máximo %n carácter; el resto se ha cortado.</numerusform>
            <numerusform>El cuadro admite como máximo %n caracteres; el resto se ha cortado.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordStatus</name>
    <message numerus="yes">
        <source>Record: %n entries refused by the server, %1 not yet on it</source>
        <translation>
            <numerusform>Registro: %n entrada rechazada por el servidor, %1 aún no están en él</numerusform>
            <numerusform>Registro: %n entradas rechazadas por el servidor, %1 aún no están en él</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record: %n entries refused by the server</source>
        <translation>
            <numerusform>Registro: %n entrada rechazada por el servidor</numerusform>
            <numerusform>Registro: %n entradas rechazadas por el servidor</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record: %n entries not yet on the server</source>
        <translation>
            <numerusform>Registro: %n entrada aún no está en el servidor</numerusform>
            <numerusform>Registro: %n entradas aún no están en el servidor</numerusform>
        </translation>
    </message>
    <message>
        <source>Record: the connection to the server is not encrypted</source>
        <translation>Registro: la conexión con el servidor no está cifrada</translation>
    </message>
    <message>
        <source>Record server: %1</source>
        <translation>Servidor del registro: %1</translation>
    </message>
    <message>
        <source>The connection is not encrypted.</source>
        <translation>La conexión no está cifrada.</translation>
    </message>
    <message>
        <source>Entry %1 belongs to another PC</source>
        <translation>La entrada %1 pertenece a otro PC</translation>
    </message>
    <message>
        <source>Entry %1 has no valid UUID</source>
        <translation>La entrada %1 no tiene un UUID válido</translation>
    </message>
    <message>
        <source>Entry %1: %2</source>
        <translation>Entrada %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordWeb</name>
    <message>
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Workshop record</source>
        <translation>Registro del taller</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Encontrar</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Cambiado</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>No vehicles found.</source>
        <translation>No se encontraron vehículos.</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flota</translation>
    </message>
    <message>
        <source>Last entry</source>
        <translation>Última entrada</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Days since</source>
        <translation>Días desde entonces</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Vehículos</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Newer entries</source>
        <translation>Entradas más recientes</translation>
    </message>
    <message>
        <source>Older entries</source>
        <translation>Entradas más antiguas</translation>
    </message>
    <message>
        <source>Registers before and after</source>
        <translation>Registros antes y después</translation>
    </message>
    <message>
        <source>Certificate (PDF)</source>
        <translation>Certificado (PDF)</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>No such certificate</source>
        <translation>Este certificado no existe</translation>
    </message>
    <message>
        <source>Certificates are not checked here</source>
        <translation>Aquí no se comprueban certificados</translation>
    </message>
    <message>
        <source>The record changed on %1.</source>
        <translation>El registro cambió el %1.</translation>
    </message>
    <message>
        <source>This certificate does not match the record</source>
        <translation>Este certificado no coincide con el registro</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Taller</translation>
    </message>
    <message>
        <source>This certificate matches the record</source>
        <translation>Este certificado coincide con el registro</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>There is nothing to show here.</source>
        <translation>Aquí no hay nada que mostrar.</translation>
    </message>
    <message>
        <source>The record server failed</source>
        <translation>El servidor del registro ha fallado</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The sign-in form had expired. Please sign in again.</source>
        <translation>El formulario de inicio de sesión había caducado. Inicie sesión de nuevo.</translation>
    </message>
    <message>
        <source>Too many failed sign-ins. Please wait %1 s.</source>
        <translation>Demasiados inicios de sesión fallidos. Espere %1 s.</translation>
    </message>
    <message>
        <source>Wrong user or password.</source>
        <translation>Usuario o contraseña incorrectos.</translation>
    </message>
    <message>
        <source>The record server cannot be reached.</source>
        <translation>No se puede acceder al servidor del registro.</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>The form had expired.</source>
        <translation>El formulario había caducado.</translation>
    </message>
    <message>
        <source>The certificate could not be made</source>
        <translation>No se pudo crear el certificado</translation>
    </message>
    <message>
        <source>Checked at</source>
        <translation>Comprobable en</translation>
    </message>
</context>
<context>
    <name>Registers</name>
    <message>
        <source>Calibration constant for distance</source>
        <translation>Calibración de la distancia</translation>
    </message>
    <message>
        <source>1:st basic setup</source>
        <translation>1.ª configuración básica</translation>
    </message>
    <message>
        <source>Properties for serial port</source>
        <translation>Propiedades del puerto serie</translation>
    </message>
    <message>
        <source>Calibration constant for time</source>
        <translation>Calibración del reloj</translation>
    </message>
    <message>
        <source>Units for distance and speed</source>
        <translation>Unidades de distancia y velocidad</translation>
    </message>
    <message>
        <source>2:nd basic setup</source>
        <translation>2.ª configuración básica</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Calibración del combustible</translation>
    </message>
    <message>
        <source>Not interpreted; sent only with the whole setup</source>
        <translation>No interpretado; se envía solo con la configuración completa</translation>
    </message>
    <message>
        <source>Not interpreted; must hold its default</source>
        <translation>No interpretado; debe mantener su valor predeterminado</translation>
    </message>
    <message>
        <source>High byte of the main part (first copy)</source>
        <translation>Byte alto de la parte principal (primera copia)</translation>
    </message>
    <message>
        <source>Low byte of the main part (first copy)</source>
        <translation>Byte bajo de la parte principal (primera copia)</translation>
    </message>
    <message>
        <source>High byte (second copy)</source>
        <translation>Byte alto (segunda copia)</translation>
    </message>
    <message>
        <source>Low byte (second copy)</source>
        <translation>Byte bajo (segunda copia)</translation>
    </message>
    <message>
        <source>High byte (third copy)</source>
        <translation>Byte alto (tercera copia)</translation>
    </message>
    <message>
        <source>Low byte (third copy)</source>
        <translation>Byte bajo (tercera copia)</translation>
    </message>
    <message>
        <source>Last decimal digit, in both halves of the byte (digit x 17)</source>
        <translation>Último dígito decimal, en ambas mitades del byte (dígito x 17)</translation>
    </message>
    <message>
        <source>The instrument&apos;s serial-port properties (not decoded)</source>
        <translation>Propiedades del puerto serie del instrumento (sin decodificar)</translation>
    </message>
    <message>
        <source>Clock correction in seconds per 24 hours (signed, encoded)</source>
        <translation>Corrección del reloj en segundos por 24 horas (con signo, codificada)</translation>
    </message>
    <message>
        <source>Low half: distance unit; div 16: speed unit</source>
        <translation>Mitad baja: unidad de distancia; div 16: unidad de velocidad</translation>
    </message>
    <message>
        <source>Not interpreted; not compared with its default</source>
        <translation>No interpretado; no se compara con su valor predeterminado</translation>
    </message>
    <message>
        <source>Volume at the first calibration point</source>
        <translation>Volumen en el primer punto de calibración</translation>
    </message>
    <message>
        <source>Fuel-sensor reading at the first point</source>
        <translation>Lectura del sensor de combustible en el primer punto</translation>
    </message>
    <message>
        <source>Volume added up to the second point</source>
        <translation>Volumen sumado hasta el segundo punto</translation>
    </message>
    <message>
        <source>Sensor reading at the second point</source>
        <translation>Lectura del sensor en el segundo punto</translation>
    </message>
    <message>
        <source>Volume added up to the third point</source>
        <translation>Volumen sumado hasta el tercer punto</translation>
    </message>
    <message>
        <source>Sensor reading at the third point</source>
        <translation>Lectura del sensor en el tercer punto</translation>
    </message>
    <message>
        <source>Volume added up to the fourth point</source>
        <translation>Volumen sumado hasta el cuarto punto</translation>
    </message>
    <message>
        <source>Sensor reading at the fourth point</source>
        <translation>Lectura del sensor en el cuarto punto</translation>
    </message>
    <message>
        <source>Volume added up to the fifth point</source>
        <translation>Volumen sumado hasta el quinto punto</translation>
    </message>
    <message>
        <source>Sensor reading at the fifth point</source>
        <translation>Lectura del sensor en el quinto punto</translation>
    </message>
</context>
<context>
    <name>Request</name>
    <message>
        <source>Send complete setup from memory to Hexor</source>
        <translation>Enviar la configuración completa de memoria a Hexor</translation>
    </message>
    <message>
        <source>Send all default factory settings to Hexor</source>
        <translation>Enviar todos los valores de fábrica a Hexor</translation>
    </message>
    <message>
        <source>Send selective setup from memory to Hexor &gt; %1</source>
        <translation>Enviar configuración selectiva de memoria a Hexor &gt; %1</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Ajustar la hora</translation>
    </message>
    <message>
        <source>Apply fleet reference</source>
        <translation>Aplicar la referencia de flota</translation>
    </message>
    <message>
        <source>Reset to default values: %1</source>
        <translation>Restablecer los valores predeterminados: %1</translation>
    </message>
    <message>
        <source>No contact, &quot;Is Hexor connected?&quot; Yes: 1:st basic setup written blind</source>
        <translation>Sin contacto, «¿Está Hexor conectado?» Sí: 1.ª configuración básica escrita a ciegas</translation>
    </message>
    <message>
        <source>Record the instrument as it is</source>
        <translation>Registrar el instrumento tal como está</translation>
    </message>
</context>
<context>
    <name>SendMessage</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, part of %2</source>
        <translation>%1, parte de %2</translation>
    </message>
    <message>
        <source>The calibration constant&apos;s copies may now disagree: plug the Hexor in and send again.</source>
        <translation>Puede que las copias de la constante de calibración ya no coincidan: conecte el Hexor y envíe de nuevo.</translation>
    </message>
    <message>
        <source>The calibration constant&apos;s copies now disagree: plug the Hexor in and send again.</source>
        <translation>Las copias de la constante de calibración ya no coinciden: conecte el Hexor y envíe de nuevo.</translation>
    </message>
    <message>
        <source>%1, %2, may now be written in part: plug the Hexor in and send again.</source>
        <translation>%1, %2, puede haber quedado escrito solo en parte: conecte el Hexor y envíe de nuevo.</translation>
    </message>
    <message>
        <source>%1, %2, is now written in part: plug the Hexor in and send again.</source>
        <translation>%1, %2, ha quedado escrito solo en parte: conecte el Hexor y envíe de nuevo.</translation>
    </message>
    <message>
        <source>the calibration constant for distance</source>
        <translation>la constante de calibración de la distancia</translation>
    </message>
    <message>
        <source>the 1:st basic setup</source>
        <translation>la 1.ª configuración básica</translation>
    </message>
    <message>
        <source>the serial port configuration</source>
        <translation>la configuración del puerto serie</translation>
    </message>
    <message>
        <source>the calibration constant for time</source>
        <translation>la constante de calibración del reloj</translation>
    </message>
    <message>
        <source>the units for distance and speed</source>
        <translation>las unidades de distancia y velocidad</translation>
    </message>
    <message>
        <source>the 2:nd basic setup</source>
        <translation>la 2.ª configuración básica</translation>
    </message>
    <message>
        <source>the settings sent with the whole setup only</source>
        <translation>los ajustes que solo se envían con la configuración completa</translation>
    </message>
    <message>
        <source>the fuel calibration</source>
        <translation>la calibración del combustible</translation>
    </message>
    <message>
        <source>a register of no group</source>
        <translation>un registro sin grupo</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Contact with Hexor lost at %1.</source>
        <translation>Contacto con Hexor perdido en %1.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Escritos: %1.</translation>
    </message>
    <message>
        <source>Written: none.</source>
        <translation>Escritos: ninguno.</translation>
    </message>
    <message>
        <source>Not confirmed, so perhaps written: %1.</source>
        <translation>Sin confirmar, así que quizá escritos: %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>No escritos: %1.</translation>
    </message>
    <message>
        <source>Not written: none.</source>
        <translation>No escritos: ninguno.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Called off. Every register was written.</source>
        <translation>Cancelado. Se han escrito todos los registros.</translation>
    </message>
    <message>
        <source> Not confirmed, so perhaps written: register %1.</source>
        <translation> Sin confirmar, así que quizá escrito: registro %1.</translation>
    </message>
    <message>
        <source> Not confirmed, so perhaps written: registers %1.</source>
        <translation> Sin confirmar, así que quizá escritos: registros %1.</translation>
    </message>
    <message>
        <source> Not written: register %1.</source>
        <translation> No escrito: registro %1.</translation>
    </message>
    <message>
        <source> Not written: registers %1.</source>
        <translation> No escritos: registros %1.</translation>
    </message>
    <message>
        <source>Called off.%1%2</source>
        <translation>Cancelado.%1%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>registers and what they hold</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>SetupTable</name>
    <message>
        <source>Register</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Significado</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrumento</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Difiere</translation>
    </message>
    <message>
        <source>Memory value</source>
        <translation>Valor en memoria</translation>
    </message>
    <message>
        <source>Instrument value</source>
        <translation>Valor del instrumento</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Valor predeterminado</translation>
    </message>
    <message>
        <source>Failed checks</source>
        <translation>Comprobaciones fallidas</translation>
    </message>
    <message>
        <source>The instrument has not been read yet</source>
        <translation>El instrumento aún no se ha leído</translation>
    </message>
    <message>
        <source>Installation invalid over %1</source>
        <translation>Instalación no válida por encima de %1</translation>
    </message>
    <message>
        <source>Basic setup not default</source>
        <translation>Configuración básica no predeterminada</translation>
    </message>
    <message>
        <source>Calibration copies differ</source>
        <translation>Las copias de calibración difieren</translation>
    </message>
    <message>
        <source>Fuel calibration not valid</source>
        <translation>Calibración del combustible no válida</translation>
    </message>
    <message>
        <source>Serial port not default</source>
        <translation>Puerto serie no predeterminado</translation>
    </message>
    <message>
        <source>Time calibration not default</source>
        <translation>Calibración del reloj no predeterminada</translation>
    </message>
    <message>
        <source>Units not default</source>
        <translation>Unidades no predeterminadas</translation>
    </message>
    <message>
        <source>no valid distance unit</source>
        <translation>ninguna unidad de distancia válida</translation>
    </message>
    <message>
        <source>no valid speed unit</source>
        <translation>ninguna unidad de velocidad válida</translation>
    </message>
    <message>
        <source>Point %1: volume %2 at reading %3</source>
        <translation>Punto %1: volumen %2 con lectura %3</translation>
    </message>
    <message>
        <source>%1 s/24 hrs</source>
        <translation>%1 s/24 h</translation>
    </message>
    <message>
        <source>%1: as in %2</source>
        <translation>%1: como en %2</translation>
    </message>
    <message>
        <source>Register %1: %2</source>
        <translation>Registro %1: %2</translation>
    </message>
    <message>
        <source>Register %1, %2: %3</source>
        <translation>Registro %1, %2: %3</translation>
    </message>
</context>
<context>
    <name>TConnectionReportWindow</name>
    <message>
        <source>A tripmeter with firmware this program does not support: version 3.0 is needed.</source>
        <translation>Un ordenador de viaje con un firmware que este programa no admite: se necesita la versión 3.0.</translation>
    </message>
    <message>
        <source>This tripmeter has firmware version %1; version 3.0 is needed.</source>
        <translation>Este ordenador de viaje tiene la versión de firmware %1; se necesita la versión 3.0.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>What to do</source>
        <translation>Qué hacer</translation>
    </message>
    <message>
        <source>Hexor found on %1</source>
        <translation>Hexor encontrado en %1</translation>
    </message>
    <message>
        <source>No tripmeter on 1 port</source>
        <translation>Ningún ordenador de viaje en 1 puerto</translation>
    </message>
    <message>
        <source>No tripmeter on %1 ports</source>
        <translation>Ningún ordenador de viaje en %1 puertos</translation>
    </message>
    <message>
        <source>Connection report</source>
        <translation>Informe de conexión</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Put the whole report on the clipboard as text</source>
        <translation>Poner todo el informe en el portapapeles como texto</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>No search has run yet.</source>
        <translation>Aún no se ha hecho ninguna búsqueda.</translation>
    </message>
    <message>
        <source>Last search: time not known</source>
        <translation>Última búsqueda: hora desconocida</translation>
    </message>
    <message>
        <source>Last search: %1</source>
        <translation>Última búsqueda: %1</translation>
    </message>
    <message>
        <source>Searching COM%1</source>
        <translation>Buscando en COM%1</translation>
    </message>
    <message>
        <source>Searching COM%1 (%2)</source>
        <translation>Buscando en COM%1 (%2)</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>Call off the search under way</source>
        <translation>Cancelar la búsqueda en curso</translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation>&amp;Buscar de nuevo</translation>
    </message>
    <message>
        <source>Search the ports for Hexor anew</source>
        <translation>Buscar de nuevo Hexor en los puertos</translation>
    </message>
    <message>
        <source>No such device: check the cable and the adapter.</source>
        <translation>No existe el dispositivo: compruebe el cable y el adaptador.</translation>
    </message>
    <message>
        <source>Another program holds the port: close it and search again.</source>
        <translation>Otro programa ocupa el puerto: ciérrelo y busque de nuevo.</translation>
    </message>
    <message>
        <source>Join the group the device belongs to (dialout on Debian), then log in again.</source>
        <translation>Únase al grupo del dispositivo (dialout en Debian) y vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>Nothing answers: is Hexor switched on and the cable plugged in at both ends?</source>
        <translation>No responde nada: ¿está Hexor encendido y el cable enchufado en ambos extremos?</translation>
    </message>
    <message>
        <source>Something answers, but not a tripmeter: another device or the wrong cable.</source>
        <translation>Algo responde, pero no un ordenador de viaje: otro dispositivo o el cable equivocado.</translation>
    </message>
    <message>
        <source>The path is a file or a folder, not a serial device: correct the port list (TRIP_PORTS).</source>
        <translation>La ruta es un archivo o una carpeta, no un dispositivo serie: corrija la lista de puertos (TRIP_PORTS).</translation>
    </message>
    <message>
        <source>A device answers, but every answer arrives damaged: check the cable, the baud rate and sources of electrical noise.</source>
        <translation>Un dispositivo responde, pero cada respuesta llega dañada: compruebe el cable, la velocidad en baudios y las fuentes de ruido eléctrico.</translation>
    </message>
    <message>
        <source>A tripmeter of a model this program does not know.</source>
        <translation>Un ordenador de viaje de un modelo que este programa no conoce.</translation>
    </message>
    <message>
        <source>Contact.</source>
        <translation>Contacto.</translation>
    </message>
    <message>
        <source>The tripmeter lacks a register that was asked for.</source>
        <translation>Al ordenador de viaje le falta un registro que se pidió.</translation>
    </message>
    <message>
        <source>The device went away during the search (adapter pulled?): plug it in firmly and search again.</source>
        <translation>El dispositivo desapareció durante la búsqueda (¿adaptador desenchufado?): enchúfelo bien y busque de nuevo.</translation>
    </message>
    <message>
        <source>The search was called off before this port was finished: search again.</source>
        <translation>La búsqueda se canceló antes de terminar este puerto: busque de nuevo.</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>no existe</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>ocupado</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>not a tripmeter</source>
        <translation>no es un ordenador de viaje</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>no es un dispositivo serie</translation>
    </message>
    <message>
        <source>garbled answers</source>
        <translation>respuestas dañadas</translation>
    </message>
    <message>
        <source>tripmeter found</source>
        <translation>ordenador de viaje encontrado</translation>
    </message>
    <message>
        <source>register not available</source>
        <translation>registro no disponible</translation>
    </message>
    <message>
        <source>hung up</source>
        <translation>desconectado</translation>
    </message>
    <message>
        <source>called off</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>version not supported</source>
        <translation>versión no admitida</translation>
    </message>
    <message>
        <source>searching...</source>
        <translation>buscando...</translation>
    </message>
    <message>
        <source>busy (held by %1, process %2)</source>
        <translation>ocupado (por %1, proceso %2)</translation>
    </message>
    <message>
        <source>no permission (join the group %1)</source>
        <translation>sin permiso (únase al grupo %1)</translation>
    </message>
    <message>
        <source>version not supported (%1)</source>
        <translation>versión no admitida (%1)</translation>
    </message>
    <message>
        <source>unknown model %1</source>
        <translation>modelo desconocido %1</translation>
    </message>
</context>
<context>
    <name>TFrmFuel</name>
    <message>
        <source>Fuel calibration (computer memory)</source>
        <translation>Calibración del combustible (memoria del ordenador)</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Mala</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Buena</translation>
    </message>
    <message>
        <source>Point %1: volume %2 at reading %3 (%4 V)</source>
        <translation>Punto %1: volumen %2 con lectura %3 (%4 V)</translation>
    </message>
    <message>
        <source>Fuel calibration drawing. %1.</source>
        <translation>Dibujo de la calibración del combustible. %1.</translation>
    </message>
    <message>
        <source>Resolution of the fuel calibration</source>
        <translation>Resolución de la calibración del combustible</translation>
    </message>
    <message>
        <source>Rating of the resolution, from bad to good</source>
        <translation>Valoración de la resolución, de mala a buena</translation>
    </message>
    <message>
        <source>Resolution: 1 volume unit</source>
        <translation>Resolución: 1 ud. de volumen</translation>
    </message>
    <message>
        <source>Resolution: %1 volume units</source>
        <translation>Resolución: %1 uds. de volumen</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>  Serial port not default  </source>
        <translation>  Puerto serie no predet.  </translation>
    </message>
    <message>
        <source>  Units not default  </source>
        <translation>  Unidades no predet.  </translation>
    </message>
    <message>
        <source>  Clock calibr not default  </source>
        <translation>  Calibr. reloj no predet.  </translation>
    </message>
    <message>
        <source>  Fuel cal not valid  </source>
        <translation>  Cal. combustible no válida  </translation>
    </message>
    <message>
        <source>Current fuel level:</source>
        <translation>Combustible:</translation>
    </message>
    <message>
        <source>Click an item to select it</source>
        <translation>Haga clic en un elemento para elegirlo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Acerca &amp;de</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Read setup from file into memory</source>
        <translation>&amp;Leer configuración de archivo a memoria</translation>
    </message>
    <message>
        <source>&amp;Save setup from memory on file</source>
        <translation>&amp;Guardar configuración de memoria en archivo</translation>
    </message>
    <message>
        <source>&amp;Delete setup from file</source>
        <translation>&amp;Borrar configuración del archivo</translation>
    </message>
    <message>
        <source>Export one set of data</source>
        <translation>Exportar un conjunto de datos</translation>
    </message>
    <message>
        <source>Import one set of data</source>
        <translation>Importar un conjunto de datos</translation>
    </message>
    <message>
        <source>Setup &amp;certificate...</source>
        <translation>&amp;Certificado de configuración...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Communicate with Hexor</source>
        <translation>&amp;Comunicación con Hexor</translation>
    </message>
    <message>
        <source>&amp;Read setup from Hexor into memory </source>
        <translation>&amp;Leer configuración de Hexor a memoria </translation>
    </message>
    <message>
        <source>Send &amp; all &amp;default factory settings to Hexor</source>
        <translation>Enviar todos los valores de &amp;fábrica a Hexor</translation>
    </message>
    <message>
        <source>Send &amp;complete setup from memory to Hexor</source>
        <translation>Enviar configuración &amp;completa de memoria a Hexor</translation>
    </message>
    <message>
        <source>Send &amp;selective setup from memory to Hexor</source>
        <translation>Enviar configuración &amp;selectiva de memoria a Hexor</translation>
    </message>
    <message>
        <source>Calibration constant for distance</source>
        <translation>Constante de calibración de la distancia</translation>
    </message>
    <message>
        <source>Calibration constant for time</source>
        <translation>Constante de calibración del reloj</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Calibración del combustible</translation>
    </message>
    <message>
        <source>Units for distance and speed</source>
        <translation>Unidades de distancia y velocidad</translation>
    </message>
    <message>
        <source>Properties for serial port</source>
        <translation>Propiedades del puerto serie</translation>
    </message>
    <message>
        <source>Set &amp;time</source>
        <translation>Ajustar la &amp;hora</translation>
    </message>
    <message>
        <source>&amp;Workshop...</source>
        <translation>&amp;Taller...</translation>
    </message>
    <message>
        <source>  Wait..  </source>
        <translation>  Espere..  </translation>
    </message>
    <message>
        <source> No contact with Hexor  </source>
        <translation> Sin contacto con Hexor  </translation>
    </message>
    <message>
        <source>Default values</source>
        <translation>Valores predeterminados</translation>
    </message>
    <message>
        <source>Click setup to delete</source>
        <translation>Haga clic en la configuración que borrar</translation>
    </message>
    <message>
        <source>Click set of data to export</source>
        <translation>Haga clic en el conjunto de datos que exportar</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Cambiado</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>No contact with Hexor - View &gt; Connection report</source>
        <translation>Sin contacto con Hexor - Ver &gt; Informe de conexión</translation>
    </message>
    <message>
        <source>No contact with Hexor. The clock was not set.</source>
        <translation>Sin contacto con Hexor. El reloj no se ajustó.</translation>
    </message>
    <message>
        <source>View, Connection report... tells why there is no contact</source>
        <translation>Ver, Informe de conexión... explica por qué no hay contacto</translation>
    </message>
    <message>
        <source>Rel 2.7, Jan 15th 2007. Hexor tools team, support via the project&apos;s issue tracker</source>
        <translation>Versión 2.7, 15 de enero de 2007. Equipo de herramientas Hexor, soporte a través del gestor de incidencias del proyecto</translation>
    </message>
    <message>
        <source>A setup certificate is made for the instrument connected, and no instrument is connected.</source>
        <translation>Un certificado de configuración se hace para el instrumento conectado, y no hay ningún instrumento conectado.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record holds no write to the instrument on %1.</source>
        <translation>El registro del taller no contiene ninguna escritura en el instrumento en %1.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record holds no entry %1.</source>
        <translation>El registro del taller no contiene la entrada %1.</translation>
    </message>
    <message>
        <source>New calibration value</source>
        <translation>Nuevo valor de calibración</translation>
    </message>
    <message>
        <source>Enter calibration value: </source>
        <translation>Introduzca el valor de calibración: </translation>
    </message>
    <message>
        <source>New time calibration constant</source>
        <translation>Nueva constante de calibración del reloj</translation>
    </message>
    <message>
        <source>Enter time calibration constant (s/24 hrs): </source>
        <translation>Introduzca la constante de calibración del reloj (s/24 h): </translation>
    </message>
    <message>
        <source>The workshop&apos;s record cannot be written, so nothing has been sent to Hexor:

%1

Send without a record?</source>
        <translation>El registro del taller no se puede escribir, así que no se ha enviado nada a Hexor:

%1

¿Enviar sin registro?</translation>
    </message>
    <message>
        <source>The workshop&apos;s record could not note how the command ended; its entry stays unfinished:

%1</source>
        <translation>El registro del taller no pudo anotar cómo terminó la orden; su entrada queda incompleta:

%1</translation>
    </message>
    <message>
        <source>The vehicle the workshop&apos;s record notes (Communicate &gt; Vehicle...)</source>
        <translation>El vehículo que anota el registro del taller (Comunicación con Hexor &gt; Vehículo...)</translation>
    </message>
    <message>
        <source>&amp;Vehicle...</source>
        <translation>&amp;Vehículo...</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>Vehicle: </source>
        <translation>Vehículo: </translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>The vehicle Hexor sits in (registration, VIN or fleet number):</source>
        <translation>El vehículo en el que está Hexor (matrícula, VIN o número de flota):</translation>
    </message>
    <message>
        <source>No contact, &quot;Is Hexor connected?&quot; Yes: 1:st basic setup written blind</source>
        <translation>Sin contacto, «¿Está Hexor conectado?» Sí: 1.ª configuración básica escrita a ciegas</translation>
    </message>
    <message>
        <source>Current fuel level: </source>
        <translation>Combustible: </translation>
    </message>
    <message>
        <source>No contact with Hexor.  Is Hexor connected?</source>
        <translation>Sin contacto con Hexor.  ¿Está Hexor conectado?</translation>
    </message>
    <message>
        <source> Wait. . . 60 sec  </source>
        <translation> Espere. . . 60 s  </translation>
    </message>
    <message>
        <source> Wait. . 40 sec  </source>
        <translation> Espere. . 40 s  </translation>
    </message>
    <message>
        <source> Wait. 20 sec  </source>
        <translation> Espere. 20 s  </translation>
    </message>
    <message>
        <source>Press BREAK on tripmeter. Then restart program</source>
        <translation>Pulse BREAK en el ordenador de viaje. Después reinicie el programa</translation>
    </message>
    <message>
        <source>Time is out. Set time?</source>
        <translation>La hora está desfasada. ¿Ajustar la hora?</translation>
    </message>
    <message>
        <source>Stored</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>Factory values have been set</source>
        <translation>Se han ajustado los valores de fábrica</translation>
    </message>
    <message>
        <source>Failed to set defaults</source>
        <translation>No se pudieron ajustar los valores predeterminados</translation>
    </message>
    <message>
        <source>Failed to set time

Called off. The clock may not show the PC&apos;s time.</source>
        <translation>No se pudo ajustar la hora

Cancelado. Puede que el reloj no muestre la hora del PC.</translation>
    </message>
    <message>
        <source>Failed to set time</source>
        <translation>No se pudo ajustar la hora</translation>
    </message>
    <message>
        <source>Clock set to </source>
        <translation>Reloj ajustado a </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Call off the search for Hexor (Esc)</source>
        <translation>Cancelar la búsqueda de Hexor (Esc)</translation>
    </message>
    <message>
        <source>Instrument not read</source>
        <translation>Instrumento no leído</translation>
    </message>
    <message>
        <source>Memory was kept when this instrument was found: F7 reads its setup, and until then or a complete send every send writes all registers of its part</source>
        <translation>La memoria se mantuvo cuando se encontró este instrumento: F7 lee su configuración, y hasta entonces o hasta un envío completo cada envío escribe todos los registros de su parte</translation>
    </message>
    <message>
        <source>Searching COM%1 (%2)...</source>
        <translation>Buscando en COM%1 (%2)...</translation>
    </message>
    <message>
        <source>%1 on COM%2 (%3)</source>
        <translation>%1 en COM%2 (%3)</translation>
    </message>
    <message>
        <source>Hexor lost at %1 - values as read at %2</source>
        <translation>Hexor perdido a las %1 - valores como se leyeron a las %2</translation>
    </message>
    <message>
        <source>End the command after the write under way (Esc)</source>
        <translation>Terminar la orden después de la escritura en curso (Esc)</translation>
    </message>
    <message>
        <source>Hexor is gone: the value as it was read</source>
        <translation>Hexor ya no está: el valor tal como se leyó</translation>
    </message>
    <message>
        <source>A Hexor is connected on COM%1 - memory kept; F7 reads its setup</source>
        <translation>Hay un Hexor conectado en COM%1 - memoria mantenida; F7 lee su configuración</translation>
    </message>
    <message>
        <source>Input Box</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Set a name to this setup</source>
        <translation>Ponga un nombre a esta configuración</translation>
    </message>
    <message>
        <source>Saved as </source>
        <translation>Guardado como </translation>
    </message>
    <message>
        <source>Memory has been changed but not stored</source>
        <translation>La memoria ha cambiado pero no se ha guardado</translation>
    </message>
    <message>
        <source>Not Changed</source>
        <translation>Sin cambios</translation>
    </message>
    <message>
        <source>Press BREAK on your Hexor to restart</source>
        <translation>Pulse BREAK en su Hexor para reiniciar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Setup &amp;table...</source>
        <translation>&amp;Tabla de configuración...</translation>
    </message>
    <message>
        <source>&amp;Connection report...</source>
        <translation>&amp;Informe de conexión...</translation>
    </message>
    <message>
        <source>Unit for distance</source>
        <translation>Unidad de distancia</translation>
    </message>
    <message>
        <source>Enter or Space changes the units for distance and speed.</source>
        <translation>Intro o Espacio cambia las unidades de distancia y velocidad.</translation>
    </message>
    <message>
        <source>Unit for speed</source>
        <translation>Unidad de velocidad</translation>
    </message>
    <message>
        <source>Calibration value</source>
        <translation>Valor de calibración</translation>
    </message>
    <message>
        <source>Enter or Space opens the input box of the calibration value.</source>
        <translation>Intro o Espacio abre el cuadro de entrada del valor de calibración.</translation>
    </message>
    <message>
        <source>Time calibration constant</source>
        <translation>Constante de calibración del reloj</translation>
    </message>
    <message>
        <source>Enter or Space opens the input box of the time calibration constant.</source>
        <translation>Intro o Espacio abre el cuadro de entrada de la constante de calibración del reloj.</translation>
    </message>
    <message>
        <source>Picture of Hexor</source>
        <translation>Imagen de Hexor</translation>
    </message>
    <message>
        <source>Stored setups</source>
        <translation>Configuraciones guardadas</translation>
    </message>
    <message>
        <source>Read from Hexor every half second</source>
        <translation>Leído de Hexor cada medio segundo</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Advertencia: %1</translation>
    </message>
    <message>
        <source>A warning, shown highlighted in yellow on the picture</source>
        <translation>Una advertencia, resaltada en amarillo sobre la imagen</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Idioma del &amp;sistema</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>I&amp;dioma</translation>
    </message>
    <message>
        <source>Diagnosis shows the language chosen from its next start on.</source>
        <translation>Diagnosis muestra el idioma elegido a partir de su próximo inicio.</translation>
    </message>
    <message>
        <source>  No valid unit for distance!!  </source>
        <translation>  ¡¡Ninguna unidad de distancia válida!!  </translation>
    </message>
    <message>
        <source>Unit for distance:  %1</source>
        <translation>Unidad de distancia:  %1</translation>
    </message>
    <message>
        <source>  No valid unit for speed!!  </source>
        <translation>  ¡¡Ninguna unidad de velocidad válida!!  </translation>
    </message>
    <message>
        <source>Unit for speed:  %1</source>
        <translation>Unidad de velocidad:  %1</translation>
    </message>
    <message>
        <source>%1. Set to default?</source>
        <translation>%1. ¿Poner el valor predeterminado?</translation>
    </message>
    <message>
        <source>Calibration value:   %1</source>
        <translation>Valor de calibración:   %1</translation>
    </message>
    <message>
        <source>Time calibration constant:   %1 (s/24 hrs)</source>
        <translation>Constante de calibración del reloj:   %1 (s/24 h)</translation>
    </message>
    <message>
        <source>The instrument&apos;s front panel, shown as a picture; its keys cannot be pressed here.</source>
        <translation>El panel frontal del instrumento, como imagen; sus teclas no se pueden pulsar aquí.</translation>
    </message>
    <message>
        <source>Tripmeter installation is invalid. Unit will not work properly at speeds over %1</source>
        <translation>La instalación del ordenador de viaje no es válida. El instrumento no funcionará bien a velocidades superiores a %1</translation>
    </message>
    <message>
        <source>The certificate names no workshop. Enter the workshop&apos;s name, address and phone in Communicate &gt; Workshop...</source>
        <translation>El certificado no nombra ningún taller. Introduzca el nombre, la dirección y el teléfono del taller en Comunicación con Hexor &gt; Taller...</translation>
    </message>
    <message>
        <source>Fleet reference</source>
        <translation>Referencia de flota</translation>
    </message>
    <message>
        <source>&amp;Fleet reference...</source>
        <translation>&amp;Referencia de flota...</translation>
    </message>
    <message>
        <source>Fleet reference: None</source>
        <translation>Referencia de flota: &amp;ninguna</translation>
    </message>
    <message>
        <source>&amp;Apply fleet reference</source>
        <translation>&amp;Aplicar la referencia de flota</translation>
    </message>
    <message>
        <source>Fleet reference: %1 cannot be read</source>
        <translation>Referencia de flota: %1 no se puede leer</translation>
    </message>
    <message>
        <source>Fleet reference: %1</source>
        <translation>Referencia de flota: %1</translation>
    </message>
    <message>
        <source>The fleet reference was not changed:

%1</source>
        <translation>La referencia de flota no se cambió:

%1</translation>
    </message>
    <message>
        <source>Nothing was written: the fleet reference cannot be read:

%1</source>
        <translation>No se escribió nada: la referencia de flota no se puede leer:

%1</translation>
    </message>
    <message>
        <source>Choose a fleet reference first: File &gt; Fleet reference...</source>
        <translation>Elija primero una referencia de flota: Archivo &gt; Referencia de flota...</translation>
    </message>
    <message>
        <source>Read the setup from Hexor first: only the registers that differ from the fleet reference are written.</source>
        <translation>Lea primero la configuración de Hexor: solo se escriben los registros que difieren de la referencia de flota.</translation>
    </message>
    <message>
        <source>Hexor holds the fleet reference %1; nothing was written. Recorded as verified in entry %2.</source>
        <translation>Hexor contiene la referencia de flota %1; no se escribió nada. Registrado como verificado en la entrada %2.</translation>
    </message>
    <message>
        <source>Hexor has been set as in %1</source>
        <translation>Hexor se ha configurado como en %1</translation>
    </message>
    <message>
        <source>Failed to set Hexor as in %1</source>
        <translation>No se pudo configurar Hexor como en %1</translation>
    </message>
    <message>
        <source>The vehicle&apos;s name was not taken: %1.</source>
        <translation>El nombre del vehículo no se aceptó: %1.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record cannot be written, so the instrument was not recorded:

%1</source>
        <translation>El registro del taller no se puede escribir, así que el instrumento no se registró:

%1</translation>
    </message>
    <message>
        <source>Read the setup from Hexor first: the record notes the setup read from the instrument connected.</source>
        <translation>Lea primero la configuración de Hexor: el registro anota la configuración leída del instrumento conectado.</translation>
    </message>
    <message>
        <source>Recorded as verified in entry %1: %2 holds the setup read; nothing was written.</source>
        <translation>Registrado como verificado en la entrada %1: %2 contiene la configuración leída; no se escribió nada.</translation>
    </message>
    <message>
        <source>Unit for distance: -</source>
        <translation>Unidad de distancia: -</translation>
    </message>
    <message>
        <source>Unit for speed: -</source>
        <translation>Unidad de velocidad: -</translation>
    </message>
    <message>
        <source>Calibration value: -</source>
        <translation>Valor de calibración: -</translation>
    </message>
    <message>
        <source>Time calibration constant: -</source>
        <translation>Constante de calibración del reloj: -</translation>
    </message>
    <message>
        <source>Current fuel level: -</source>
        <translation>Combustible: -</translation>
    </message>
    <message>
        <source>Unit for distance: Unknown</source>
        <translation>Unidad de distancia: desconocida</translation>
    </message>
    <message>
        <source>Unit for speed: Unknown</source>
        <translation>Unidad de velocidad: desconocida</translation>
    </message>
    <message>
        <source>Calibration value: Unknown</source>
        <translation>Valor de calibración: desconocido</translation>
    </message>
    <message>
        <source>Time calibration constant: Unknown</source>
        <translation>Constante de calibración del reloj: desconocida</translation>
    </message>
    <message>
        <source>Current fuel level: Unknown</source>
        <translation>Combustible: desconocido</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Crear un archivo nuevo</translation>
    </message>
    <message>
        <source>Value must be min -127 and max 128</source>
        <translation>El valor debe estar entre -127 y 128</translation>
    </message>
    <message>
        <source>Sending E%1 (%2 of %3) to Hexor on COM%4...</source>
        <translation>Enviando E%1 (%2 de %3) al Hexor en COM%4...</translation>
    </message>
    <message>
        <source>Sending E%1 (%2 of %3) to Hexor...</source>
        <translation>Enviando E%1 (%2 de %3) al Hexor...</translation>
    </message>
    <message>
        <source>Vehicle: %1 (fleet %2)</source>
        <translation>Vehículo: %1 (flota %2)</translation>
    </message>
    <message>
        <source>Its fleet (the owner, the workshop&apos;s customer; may stay empty):</source>
        <translation>Su flota (el propietario, cliente del taller; puede quedar vacía):</translation>
    </message>
    <message>
        <source>The fleet&apos;s name was not taken: %1.</source>
        <translation>El nombre de la flota no se aceptó: %1.</translation>
    </message>
    <message>
        <source>A fleet is recorded with its vehicle: name the vehicle too.</source>
        <translation>Una flota se registra con su vehículo: indique también el vehículo.</translation>
    </message>
    <message>
        <source>Delete the setup &quot;%1&quot; from the store? This cannot be undone.</source>
        <translation>¿Borrar la configuración «%1» del archivo? No se puede deshacer.</translation>
    </message>
    <message>
        <source>%1 (s/24 hrs)</source>
        <translation>%1 (s/24 h)</translation>
    </message>
    <message>
        <source>configuration %1</source>
        <translation>configuración %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>the fleet&apos;s fuel calibration</source>
        <translation>la calibración del combustible de la flota</translation>
    </message>
    <message>
        <source>%1: not as in the fleet reference %2. Set to %3?</source>
        <translation>%1: no como en la referencia de flota %2. ¿Ajustar a %3?</translation>
    </message>
    <message>
        <source>%1 has been set as in %2</source>
        <translation>%1: se ha configurado como en %2</translation>
    </message>
    <message>
        <source>%1: failed to set as in %2</source>
        <translation>%1: no se pudo configurar como en %2</translation>
    </message>
    <message>
        <source>Hexor has been set</source>
        <translation>Hexor se ha configurado</translation>
    </message>
    <message>
        <source>Failed to set Hexor</source>
        <translation>No se pudo configurar Hexor</translation>
    </message>
    <message>
        <source>Calibration constant has been set</source>
        <translation>La constante de calibración se ha ajustado</translation>
    </message>
    <message>
        <source>Failed to set calibration constant</source>
        <translation>No se pudo ajustar la constante de calibración</translation>
    </message>
    <message>
        <source>Time calibration constant has been set</source>
        <translation>La constante de calibración del reloj se ha ajustado</translation>
    </message>
    <message>
        <source>Failed to set time calibration constant</source>
        <translation>No se pudo ajustar la constante de calibración del reloj</translation>
    </message>
    <message>
        <source>Fuel calibration has been set</source>
        <translation>La calibración del combustible se ha ajustado</translation>
    </message>
    <message>
        <source>Failed to set fuel calibration</source>
        <translation>No se pudo ajustar la calibración del combustible</translation>
    </message>
    <message>
        <source>Units for distance/speed has been set</source>
        <translation>Las unidades de distancia y velocidad se han ajustado</translation>
    </message>
    <message>
        <source>Failed to set units for distance/speed</source>
        <translation>No se pudieron ajustar las unidades de distancia y velocidad</translation>
    </message>
    <message>
        <source>Serial port has been set</source>
        <translation>El puerto serie se ha ajustado</translation>
    </message>
    <message>
        <source>Failed to set serial port</source>
        <translation>No se pudo ajustar el puerto serie</translation>
    </message>
</context>
<context>
    <name>TFrmSetupTable</name>
    <message>
        <source>&lt;b&gt;Bold&lt;/b&gt;: memory differs from the factory default. &amp;nbsp; &lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Colour&amp;nbsp;&lt;/span&gt; and * in &quot;Differs&quot;: memory differs from the instrument. &amp;nbsp; &lt;span style=&quot;color:%2&quot;&gt;Red&lt;/span&gt;: checks the value in memory fails.</source>
        <translation>&lt;b&gt;Negrita&lt;/b&gt;: la memoria difiere del valor de fábrica. &amp;nbsp; &lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Color&amp;nbsp;&lt;/span&gt; y * en «Difiere»: la memoria difiere del instrumento. &amp;nbsp; &lt;span style=&quot;color:%2&quot;&gt;Rojo&lt;/span&gt;: el valor en memoria no supera comprobaciones.</translation>
    </message>
    <message>
        <source>Setup table</source>
        <translation>Tabla de configuración</translation>
    </message>
    <message>
        <source>Show only &amp;differences</source>
        <translation>Mostrar solo las &amp;diferencias</translation>
    </message>
    <message>
        <source>Hide the registers whose memory value equals the instrument&apos;s</source>
        <translation>Ocultar los registros cuyo valor en memoria es igual al del instrumento</translation>
    </message>
    <message>
        <source>Compared</source>
        <translation>Comparado</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Put the table on the clipboard as tab-separated text (Ctrl+C: the selected rows)</source>
        <translation>Poner la tabla en el portapapeles como texto separado por tabulaciones (Ctrl+C: las filas elegidas)</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Exportar CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>
(not read)</source>
        <translation>
(no leído)</translation>
    </message>
    <message>
        <source>The instrument has not been read since it was connected</source>
        <translation>El instrumento no se ha leído desde que se conectó</translation>
    </message>
    <message>
        <source>
(sent %1)</source>
        <translation>
(enviado %1)</translation>
    </message>
    <message>
        <source>What the instrument holds since the send on %1: the values written, the others as read or written before</source>
        <translation>Lo que contiene el instrumento desde el envío del %1: los valores escritos, los demás como se leyeron o escribieron antes</translation>
    </message>
    <message>
        <source>
(read %1)</source>
        <translation>
(leído %1)</translation>
    </message>
    <message>
        <source>Read from the instrument on %1</source>
        <translation>Leído del instrumento el %1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Compare &amp;with...</source>
        <translation>Comparar c&amp;on...</translation>
    </message>
    <message>
        <source>Show a set-up file, a store entry or an entry of the history beside memory</source>
        <translation>Mostrar un archivo de configuración, una entrada del almacén o una entrada del historial junto a la memoria</translation>
    </message>
    <message>
        <source>Copy &amp;ticked to memory</source>
        <translation>Copiar las &amp;marcadas a memoria</translation>
    </message>
    <message>
        <source>Set-up &amp;file...</source>
        <translation>&amp;Archivo de configuración...</translation>
    </message>
    <message>
        <source>&amp;Store entry</source>
        <translation>Entrada del a&amp;lmacén</translation>
    </message>
    <message>
        <source>History entry, &amp;before</source>
        <translation>Entrada del historial, an&amp;tes</translation>
    </message>
    <message>
        <source>History entry, &amp;after</source>
        <translation>Entrada del historial, des&amp;pués</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Comparar con</translation>
    </message>
    <message>
        <source>The set-up file holds registers outside 0 to 255, which Hexor cannot take: %1</source>
        <translation>El archivo de configuración contiene registros fuera de 0 a 255, que Hexor no puede aceptar: %1</translation>
    </message>
    <message>
        <source>Store #%1 %2</source>
        <translation>Almacén n.º %1 %2</translation>
    </message>
    <message>
        <source>Memory holds %1</source>
        <translation>La memoria contiene %1</translation>
    </message>
    <message>
        <source>1 register differs from the instrument</source>
        <translation>1 registro difiere del instrumento</translation>
    </message>
    <message>
        <source>%1 registers differ from the instrument</source>
        <translation>%1 registros difieren del instrumento</translation>
    </message>
    <message>
        <source>The history holds no setup after for entry %1</source>
        <translation>El historial no contiene la configuración «después» de la entrada %1</translation>
    </message>
    <message>
        <source>The history holds no setup before for entry %1</source>
        <translation>El historial no contiene la configuración «antes» de la entrada %1</translation>
    </message>
    <message>
        <source>History #%1 after</source>
        <translation>Historial n.º %1 después</translation>
    </message>
    <message>
        <source>History #%1 before</source>
        <translation>Historial n.º %1 antes</translation>
    </message>
</context>
<context>
    <name>THistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>&amp;Vehicle:</source>
        <translation>&amp;Vehículo:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Cambiado</translation>
    </message>
    <message>
        <source>Load &amp;before into memory</source>
        <translation>Cargar an&amp;tes en memoria</translation>
    </message>
    <message>
        <source>Load &amp;after into memory</source>
        <translation>Cargar des&amp;pués en memoria</translation>
    </message>
    <message>
        <source>Setup &amp;certificate...</source>
        <translation>&amp;Certificado de configuración...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Ce&amp;rrar</translation>
    </message>
    <message>
        <source>No entries yet</source>
        <translation>Aún no hay entradas</translation>
    </message>
    <message>
        <source>Entry %1, %2 (UTC %3): %4 %5, %6@%7, COM port %8 %9, %10</source>
        <translation>Entrada %1, %2 (UTC %3): %4 %5, %6@%7, puerto COM %8 %9, %10</translation>
    </message>
    <message>
        <source>the vehicle&apos;s name, any case; * for any text</source>
        <translation>el nombre del vehículo, en mayúsculas o minúsculas; * para cualquier texto</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Record the instrument as it &amp;is</source>
        <translation>Registrar el &amp;instrumento tal como está</translation>
    </message>
    <message>
        <source>Adds an entry &quot;verified&quot; of the setup read, for the vehicle named; nothing is written to Hexor</source>
        <translation>Añade una entrada «verificado» de la configuración leída, para el vehículo indicado; no se escribe nada en Hexor</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>Este PC</translation>
    </message>
    <message>
        <source>All PCs</source>
        <translation>Todos los PC</translation>
    </message>
    <message>
        <source>This PC&apos;s record, or the record server&apos;s entries of all PCs</source>
        <translation>El registro de este PC, o las entradas de todos los PC en el servidor del registro</translation>
    </message>
    <message>
        <source>Reading the record server...</source>
        <translation>Leyendo el servidor del registro...</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flota</translation>
    </message>
    <message>
        <source>%1 (refused by the record server)</source>
        <translation>%1 (rechazada por el servidor del registro)</translation>
    </message>
    <message numerus="yes">
        <source>The newest %n entries</source>
        <translation>
            <numerusform>La entrada más reciente</numerusform>
            <numerusform>Las %n entradas más recientes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The newest %n entries of all PCs</source>
        <translation>
            <numerusform>La entrada más reciente de todos los PC</numerusform>
            <numerusform>Las %n entradas más recientes de todos los PC</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries of all PCs</source>
        <translation>
            <numerusform>%n entrada de todos los PC</numerusform>
            <numerusform>%n entradas de todos los PC</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TZEL_Trip</name>
    <message>
        <source>no error</source>
        <translation>sin error</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Llamada a procedimiento o argumento no válidos</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Desbordamiento</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Los tipos no coinciden</translation>
    </message>
    <message>
        <source>Component failure</source>
        <translation>Fallo del componente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source> (not found)</source>
        <translation> (no encontrado)</translation>
    </message>
    <message>
        <source>The trip component library %1 lacks the function %2</source>
        <translation>A la biblioteca del componente trip %1 le falta la función %2</translation>
    </message>
    <message>
        <source>Cannot create the trip component object: %1 (status %2)</source>
        <translation>No se puede crear el objeto del componente trip: %1 (estado %2)</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Meter</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Millas</translation>
    </message>
    <message>
        <source>Miles/Yards</source>
        <translation>Millas/Yardas</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Pies</translation>
    </message>
    <message>
        <source>Nautical miles</source>
        <translation>Millas náuticas</translation>
    </message>
    <message>
        <source>Miles/Feet</source>
        <translation>Millas/Pies</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>MPH</source>
        <translation>MPH</translation>
    </message>
    <message>
        <source>m/min</source>
        <translation>m/min</translation>
    </message>
    <message>
        <source>Feet/min</source>
        <translation>Pies/min</translation>
    </message>
    <message>
        <source>Knots</source>
        <translation>Nudos</translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation>m/s</translation>
    </message>
</context>
<context>
    <name>diag::TRecordUploader</name>
    <message>
        <source>the record server&apos;s URL %1 holds a password and is not used: put the password in ~/.pgpass (or the file PGPASSFILE names) and leave it out of the URL</source>
        <translation>la URL del servidor del registro %1 contiene una contraseña y no se usa: ponga la contraseña en ~/.pgpass (o en el archivo que nombra PGPASSFILE) y quítela de la URL</translation>
    </message>
    <message>
        <source>the record server %1 cannot be reached: no answer within %2 s</source>
        <translation>no se puede acceder al servidor del registro %1: sin respuesta en %2 s</translation>
    </message>
    <message>
        <source>the record server %1 cannot be reached: %2</source>
        <translation>no se puede acceder al servidor del registro %1: %2</translation>
    </message>
    <message>
        <source>the record server %1 refused the connection: %2</source>
        <translation>el servidor del registro %1 rechazó la conexión: %2</translation>
    </message>
    <message>
        <source>the record server %1 cannot be trusted: %2</source>
        <translation>no se puede confiar en el servidor del registro %1: %2</translation>
    </message>
    <message>
        <source>the record server %1 did not answer within %2 s</source>
        <translation>el servidor del registro %1 no respondió en %2 s</translation>
    </message>
    <message>
        <source>the record server %1 did not answer within %2 ms</source>
        <translation>el servidor del registro %1 no respondió en %2 ms</translation>
    </message>
    <message>
        <source>the record server %1 was lost: %2</source>
        <translation>se perdió la conexión con el servidor del registro %1: %2</translation>
    </message>
    <message>
        <source>the record server %1 was given up</source>
        <translation>se abandonó la conexión con el servidor del registro %1</translation>
    </message>
    <message>
        <source>the record server %1 failed: %2</source>
        <translation>el servidor del registro %1 falló: %2</translation>
    </message>
    <message>
        <source>the record server %1: out of memory</source>
        <translation>servidor del registro %1: memoria insuficiente</translation>
    </message>
    <message>
        <source>the record server %1 keeps a record made by a later version (schema %2); this version writes schema %3</source>
        <translation>el servidor del registro %1 guarda un registro de una versión posterior (esquema %2); esta versión escribe el esquema %3</translation>
    </message>
    <message>
        <source>the record server %1 holds no record: its owner sets it up with &apos;tripctl --record-server URL record-server-setup&apos;</source>
        <translation>el servidor del registro %1 no guarda ningún registro: su propietario lo configura con «tripctl --record-server URL record-server-setup»</translation>
    </message>
    <message>
        <source>the record server %1 keeps a record of an earlier version: its owner sets it up with &apos;tripctl --record-server URL record-server-setup&apos;</source>
        <translation>el servidor del registro %1 guarda un registro de una versión anterior: su propietario lo configura con «tripctl --record-server URL record-server-setup»</translation>
    </message>
</context>
</TS>
