<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Certificate</name>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Étalonnage du carburant</translation>
    </message>
    <message>
        <source>Registers before and after</source>
        <translation>Registres avant et après</translation>
    </message>
    <message>
        <source>Not known: the instrument was not read after the write.</source>
        <translation>Inconnu&#xa0;: l&apos;instrument n&apos;a pas été lu après l&apos;écriture.</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>Volume: the steps added up. Reading: the fuel sensor&apos;s, 1/20 V each.</source>
        <translation>Volume&#xa0;: les pas additionnés. Mesure&#xa0;: celle du capteur de carburant, 1/20 V chacune.</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registre</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Resolution: 1 volume unit</source>
        <translation>Résolution&#xa0;: 1 unité de volume</translation>
    </message>
    <message>
        <source>Resolution: %1 volume units</source>
        <translation>Résolution&#xa0;: %1 unités de volume</translation>
    </message>
    <message>
        <source>THIS WRITE FAILED: the instrument did not take every register. The setup below is what it holds after the write.</source>
        <translation>CETTE ÉCRITURE A ÉCHOUÉ&#xa0;: l&apos;instrument n&apos;a pas accepté tous les registres. Le réglage ci-dessous est ce qu&apos;il contient après l&apos;écriture.</translation>
    </message>
    <message>
        <source>THIS WRITE FAILED: the instrument did not take %1. The setup below is what it holds after the write.</source>
        <translation>CETTE ÉCRITURE A ÉCHOUÉ&#xa0;: l&apos;instrument n&apos;a pas accepté %1. Le réglage ci-dessous est ce qu&apos;il contient après l&apos;écriture.</translation>
    </message>
    <message>
        <source>THIS WRITE IS UNFINISHED: it was begun and never completed (the program ended during it). What the instrument holds is not known.</source>
        <translation>CETTE ÉCRITURE EST INACHEVÉE&#xa0;: elle a été commencée et jamais terminée (le programme s&apos;est arrêté pendant). Ce que contient l&apos;instrument est inconnu.</translation>
    </message>
    <message>
        <source>THIS WRITE WAS INTERRUPTED: it was stopped before its end; some registers were not written.</source>
        <translation>CETTE ÉCRITURE A ÉTÉ INTERROMPUE&#xa0;: elle a été arrêtée avant sa fin&#x202f;; certains registres n&apos;ont pas été écrits.</translation>
    </message>
    <message>
        <source>CONTACT WAS LOST DURING THIS WRITE: the instrument stopped answering before its end.</source>
        <translation>LE CONTACT A ÉTÉ PERDU PENDANT CETTE ÉCRITURE&#xa0;: l&apos;instrument a cessé de répondre avant sa fin.</translation>
    </message>
    <message>
        <source>THIS WRITE WAS CALLED OFF: nothing was written to the instrument.</source>
        <translation>CETTE ÉCRITURE A ÉTÉ ANNULÉE&#xa0;: rien n&apos;a été écrit dans l&apos;instrument.</translation>
    </message>
    <message>
        <source>Phone %1</source>
        <translation>Téléphone %1</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>non disponible</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Vehicle and instrument</source>
        <translation>Véhicule et instrument</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Véhicule</translation>
    </message>
    <message>
        <source>(not named)</source>
        <translation>(non nommé)</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Demande</translation>
    </message>
    <message>
        <source>no valid unit (code %1)</source>
        <translation>aucune unité valide (code %1)</translation>
    </message>
    <message>
        <source> (register E11 holds %1)</source>
        <translation> (le registre E11 contient %1)</translation>
    </message>
    <message>
        <source>%1 (the default)</source>
        <translation>%1 (la valeur par défaut)</translation>
    </message>
    <message>
        <source>%1 (not the default %2)</source>
        <translation>%1 (pas la valeur par défaut %2)</translation>
    </message>
    <message>
        <source>all passed</source>
        <translation>toutes réussies</translation>
    </message>
    <message>
        <source>Calibration value</source>
        <translation>Valeur d&apos;étalonnage</translation>
    </message>
    <message>
        <source>%1 (calibration constant for distance)</source>
        <translation>%1 (constante d&apos;étalonnage de la distance)</translation>
    </message>
    <message>
        <source>Unit for distance</source>
        <translation>Unité de distance</translation>
    </message>
    <message>
        <source>Unit for speed</source>
        <translation>Unité de vitesse</translation>
    </message>
    <message>
        <source>Time calibration</source>
        <translation>Étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Port série</translation>
    </message>
    <message>
        <source>Basic setups</source>
        <translation>Réglages de base</translation>
    </message>
    <message>
        <source>as required</source>
        <translation>conformes</translation>
    </message>
    <message>
        <source>NOT as required</source>
        <translation>NON conformes</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Contrôles</translation>
    </message>
    <message>
        <source>Setup as written</source>
        <translation>Réglage écrit</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>not known: the instrument was not read after the write</source>
        <translation>inconnu&#xa0;: l&apos;instrument n&apos;a pas été lu après l&apos;écriture</translation>
    </message>
    <message>
        <source>Clock setting</source>
        <translation>Réglage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Instrument&apos;s time before</source>
        <translation>Heure de l&apos;instrument avant</translation>
    </message>
    <message>
        <source>Time set</source>
        <translation>Heure réglée</translation>
    </message>
    <message>
        <source>1 register changed (marked %1)</source>
        <translation>1 registre modifié (marqué %1)</translation>
    </message>
    <message>
        <source>%1 registers changed (marked %2)</source>
        <translation>%1 registres modifiés (marqués %2)</translation>
    </message>
    <message>
        <source>The registers after the write are not known</source>
        <translation>Les registres après l&apos;écriture sont inconnus</translation>
    </message>
    <message>
        <source>The registers before the write are not known</source>
        <translation>Les registres avant l&apos;écriture sont inconnus</translation>
    </message>
    <message>
        <source>; %1 marks a register not taken</source>
        <translation>; %1 marque un registre non accepté</translation>
    </message>
    <message>
        <source>Setup certificate</source>
        <translation>Certificat de réglage</translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation>Résultat&#xa0;: %1</translation>
    </message>
    <message>
        <source>Entry %1 of the workshop&apos;s record</source>
        <translation>Entrée %1 du registre de l&apos;atelier</translation>
    </message>
    <message>
        <source>Installer&apos;s signature</source>
        <translation>Signature de l&apos;installateur</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tripmeter installation is invalid. Unit will not work properly at speeds over %1</source>
        <translation>L&apos;installation du compteur de trajet n&apos;est pas valide. L&apos;instrument ne fonctionnera pas correctement au-dessus de %1</translation>
    </message>
    <message>
        <source>it holds %1</source>
        <translation>contient %1</translation>
    </message>
    <message>
        <source>; it holds %1</source>
        <translation>&#x202f;; contient %1</translation>
    </message>
    <message>
        <source>Verified: the setup was found as in %1; nothing was written</source>
        <translation>Vérifié&#xa0;: le réglage a été trouvé conforme à %1&#x202f;; rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>Verified: the setup was found as before entry %1; nothing was written</source>
        <translation>Vérifié&#xa0;: le réglage a été trouvé tel qu&apos;avant l&apos;entrée %1&#x202f;; rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>Verified: the setup was found as read; nothing was written</source>
        <translation>Vérifié&#xa0;: le réglage a été trouvé tel que lu&#x202f;; rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>Setup as found</source>
        <translation>Réglage trouvé</translation>
    </message>
    <message>
        <source>(workshop not named)</source>
        <translation>(atelier non indiqué)</translation>
    </message>
    <message>
        <source>volume %1, reading %2 (%3)</source>
        <translation>volume %1, mesure %2 (%3)</translation>
    </message>
    <message>
        <source>Fuel point %1</source>
        <translation>Point carburant %1</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>Check code: %1</source>
        <translation>Code de vérification&#xa0;: %1</translation>
    </message>
    <message>
        <source>Anyone may check this certificate against the workshop&apos;s record at:</source>
        <translation>Chacun peut vérifier ce certificat auprès du registre de l&apos;atelier à l&apos;adresse&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CertificateDialogs</name>
    <message>
        <source>Setup certificate, entry %1</source>
        <translation>Certificat de réglage, entrée %1</translation>
    </message>
    <message>
        <source>Save as &amp;PDF...</source>
        <translation>Enregistrer en &amp;PDF...</translation>
    </message>
    <message>
        <source>Save setup certificate as PDF</source>
        <translation>Enregistrer le certificat de réglage en PDF</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)|*.pdf</source>
        <translation>Document PDF (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Atelier</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Phone:</source>
        <translation>&amp;Téléphone&#xa0;:</translation>
    </message>
    <message>
        <source>Record &amp;server:</source>
        <translation>&amp;Serveur du registre&#xa0;:</translation>
    </message>
    <message>
        <source>The PostgreSQL server that keeps the record of all the workshop&apos;s PCs; empty: this PC&apos;s record only. The password goes into ~/.pgpass.</source>
        <translation>Le serveur PostgreSQL qui tient le registre de tous les PC de l&apos;atelier&#x202f;; vide&#xa0;: seulement le registre de ce PC. Le mot de passe va dans ~/.pgpass.</translation>
    </message>
    <message>
        <source>Record&apos;s &amp;web address:</source>
        <translation>Adresse &amp;web du registre&#xa0;:</translation>
    </message>
    <message>
        <source>Where anyone holding a certificate can check it against the record; certificates of entries on the record server print it with their check code, also as a QR code. Empty: no address is printed.</source>
        <translation>Où quiconque détient un certificat peut le vérifier auprès du registre&#x202f;; les certificats des entrées du serveur du registre l&apos;impriment avec leur code de vérification, aussi sous forme de code QR. Vide&#xa0;: aucune adresse n&apos;est imprimée.</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
</context>
<context>
    <name>Checks</name>
    <message>
        <source>Basic setups not default</source>
        <translation>Réglages de base non standard</translation>
    </message>
    <message>
        <source>1:st basic setup has been changed</source>
        <translation>Le 1er réglage de base a été modifié</translation>
    </message>
    <message>
        <source>Failed to do 1:st basic setup</source>
        <translation>Échec du 1er réglage de base</translation>
    </message>
    <message>
        <source>2:nd basic setup has been changed</source>
        <translation>Le 2e réglage de base a été modifié</translation>
    </message>
    <message>
        <source>Failed to do 2:nd basic setup</source>
        <translation>Échec du 2e réglage de base</translation>
    </message>
    <message>
        <source>Calibration constant not consistent</source>
        <translation>Constante d&apos;étalonnage incohérente</translation>
    </message>
    <message>
        <source>Calibration constant has been set to default</source>
        <translation>La constante d&apos;étalonnage a été remise par défaut</translation>
    </message>
    <message>
        <source>Failed to set calibration constant to default</source>
        <translation>Impossible de remettre la constante d&apos;étalonnage par défaut</translation>
    </message>
    <message>
        <source>Fuel calibration invalid</source>
        <translation>Étalonnage du carburant non valide</translation>
    </message>
    <message>
        <source>Fuel calibration has been set to default</source>
        <translation>L&apos;étalonnage du carburant a été remis par défaut</translation>
    </message>
    <message>
        <source>Failed to set fuel calibration to default</source>
        <translation>Impossible de remettre l&apos;étalonnage du carburant par défaut</translation>
    </message>
    <message>
        <source>Serial port configuration not default</source>
        <translation>Configuration du port série non standard</translation>
    </message>
    <message>
        <source>Serial port configuration has been set to default</source>
        <translation>La configuration du port série a été remise par défaut</translation>
    </message>
    <message>
        <source>Failed to set serial port configuration to default</source>
        <translation>Impossible de remettre la configuration du port série par défaut</translation>
    </message>
    <message>
        <source>Time calibration not default</source>
        <translation>Étalonnage de l&apos;horloge non standard</translation>
    </message>
    <message>
        <source>Time calibration has been set to default</source>
        <translation>L&apos;étalonnage de l&apos;horloge a été remis par défaut</translation>
    </message>
    <message>
        <source>Failed to set time calibration to default</source>
        <translation>Impossible de remettre l&apos;étalonnage de l&apos;horloge par défaut</translation>
    </message>
    <message>
        <source>Measuring units not default</source>
        <translation>Unités de mesure non standard</translation>
    </message>
    <message>
        <source>Units have been set to default</source>
        <translation>Les unités ont été remises par défaut</translation>
    </message>
    <message>
        <source>Failed to set units to default</source>
        <translation>Impossible de remettre les unités par défaut</translation>
    </message>
    <message>
        <source>Basic setups</source>
        <translation>Réglages de base</translation>
    </message>
    <message>
        <source>Calibration constant</source>
        <translation>Constante d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Étalonnage du carburant</translation>
    </message>
    <message>
        <source>Serial port configuration</source>
        <translation>Configuration du port série</translation>
    </message>
    <message>
        <source>Time calibration</source>
        <translation>Étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Measuring units</source>
        <translation>Unités de mesure</translation>
    </message>
</context>
<context>
    <name>CoreError</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>A name of %1 characters cannot be stored; at most %2 are allowed</source>
        <translation>Un nom de %1 caractères ne peut pas être enregistré&#x202f;; %2 au plus sont permis</translation>
    </message>
    <message>
        <source>A name holding a line break cannot be stored</source>
        <translation>Un nom contenant un saut de ligne ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>There is no entry %1</source>
        <translation>Il n&apos;y a pas d&apos;entrée %1</translation>
    </message>
    <message>
        <source>Entry %1 cannot be deleted</source>
        <translation>L&apos;entrée %1 ne peut pas être supprimée</translation>
    </message>
    <message>
        <source>The user&apos;s data folder for the setup store is unknown (HOME is not set)</source>
        <translation>Le dossier de données de l&apos;utilisateur pour les réglages enregistrés est inconnu (HOME n&apos;est pas défini)</translation>
    </message>
    <message>
        <source>%1 is too short to be a set-up file (%2 bytes)</source>
        <translation>%1 est trop court pour être un fichier de réglage (%2 octets)</translation>
    </message>
    <message>
        <source>%1 gives a name of %2 characters; at most %3 are allowed</source>
        <translation>%1 donne un nom de %2 caractères&#x202f;; %3 au plus sont permis</translation>
    </message>
    <message>
        <source>%1 is too short: it has %2 bytes, its name and registers need %3</source>
        <translation>%1 est trop court&#xa0;: il a %2 octets, son nom et ses registres en demandent %3</translation>
    </message>
    <message>
        <source>%1 gives a name holding a line break</source>
        <translation>%1 donne un nom contenant un saut de ligne</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: %2</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it cannot be read</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: il est illisible</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the value cannot be set</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: la valeur ne peut pas être définie</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the contents cannot be formed</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: son contenu ne peut pas être formé</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it would grow to %2 bytes, more than the %3 this program reads; %4 is not remembered and the file is left as it is</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: il atteindrait %2 octets, plus que les %3 que ce programme lit&#x202f;; %4 n&apos;est pas mémorisé et le fichier est laissé tel quel</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the value of %2 holds a line break, which the file cannot keep; it is not remembered</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: la valeur de %2 contient un saut de ligne, que le fichier ne peut pas garder&#x202f;; elle n&apos;est pas mémorisée</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it is not a regular file (a folder, a pipe or a device); it is left as it is</source>
        <translation>Impossible d&apos;écrire le fichier de configuration %1&#xa0;: ce n&apos;est pas un fichier ordinaire (un dossier, un tube ou un périphérique)&#x202f;; il est laissé tel quel</translation>
    </message>
    <message>
        <source>%1: the history cannot be read: access to the file or the folder was denied (%2)</source>
        <translation>%1&#xa0;: l&apos;historique ne peut pas être lu&#xa0;: l&apos;accès au fichier ou au dossier a été refusé (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be read: the disk is full (reading needs room beside the file) (%2)</source>
        <translation>%1&#xa0;: l&apos;historique ne peut pas être lu&#xa0;: le disque est plein (la lecture demande de la place à côté du fichier) (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the folder or the file is read-only (%2)</source>
        <translation>%1&#xa0;: l&apos;historique ne peut pas être écrit&#xa0;: le dossier ou le fichier est en lecture seule (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the disk is full (%2)</source>
        <translation>%1&#xa0;: l&apos;historique ne peut pas être écrit&#xa0;: le disque est plein (%2)</translation>
    </message>
    <message>
        <source>%1: the history is locked by another program, longer than this program waits (%2)</source>
        <translation>%1&#xa0;: l&apos;historique est verrouillé par un autre programme, plus longtemps que ce programme n&apos;attend (%2)</translation>
    </message>
    <message>
        <source>%1: the history file is damaged or is not a history; it was left as it is (%2)</source>
        <translation>%1&#xa0;: le fichier d&apos;historique est endommagé ou n&apos;est pas un historique&#x202f;; il est laissé tel quel (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be used (%2)</source>
        <translation>%1&#xa0;: l&apos;historique ne peut pas être utilisé (%2)</translation>
    </message>
    <message>
        <source>%1: the file is not a history; it was left as it is</source>
        <translation>%1&#xa0;: le fichier n&apos;est pas un historique&#x202f;; il est laissé tel quel</translation>
    </message>
    <message>
        <source>%1: the history was written by a later version (schema %2); this version writes schema %3</source>
        <translation>%1&#xa0;: l&apos;historique a été écrit par une version plus récente (schéma %2)&#x202f;; cette version écrit le schéma %3</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>%1 holds no history (%2)</source>
        <translation>%1 ne contient pas d&apos;historique (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the folder is read-only (%2)</source>
        <translation>%1&#xa0;: l&apos;historique ne peut pas être écrit&#xa0;: le dossier est en lecture seule (%2)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>Impossible de remplacer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot seek in %1: %2</source>
        <translation>Impossible de se positionner dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>Impossible de verrouiller %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot cut back %1: %2</source>
        <translation>Impossible de ramener %1 à sa taille&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot look for %1: %2</source>
        <translation>Impossible de chercher %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>Impossible de créer le dossier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>Impossible de lire %1&#xa0;: ce n&apos;est pas un fichier ordinaire (un dossier, un tube ou un périphérique)</translation>
    </message>
    <message>
        <source>Cannot write %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: ce n&apos;est pas un fichier ordinaire (un dossier, un tube ou un périphérique)</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>Impossible de remplacer %1&#xa0;: ce n&apos;est pas un fichier ordinaire (un dossier, un tube ou un périphérique)</translation>
    </message>
    <message>
        <source>Cannot create %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>Impossible de créer %1&#xa0;: ce n&apos;est pas un fichier ordinaire (un dossier, un tube ou un périphérique)</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is a link to %2, which does not exist</source>
        <translation>Impossible de remplacer %1&#xa0;: c&apos;est un lien vers %2, qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>Cannot read %1: the file ends before byte %2</source>
        <translation>Impossible de lire %1&#xa0;: le fichier se termine avant l&apos;octet %2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than the names of a setup store can be (%3 bytes)</source>
        <translation>Impossible de lire %1&#xa0;: il est plus grand (%2 octets) que ne peuvent l&apos;être les noms des réglages enregistrés (%3 octets)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than the names of %4 records and one more can be (%3 bytes)</source>
        <translation>Impossible de lire %1&#xa0;: il est plus grand (%2 octets) que ne peuvent l&apos;être les noms de %4 enregistrements et d&apos;un de plus (%3 octets)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than a configuration file can be (%3 bytes)</source>
        <translation>Impossible de lire %1&#xa0;: il est plus grand (%2 octets) que ne peut l&apos;être un fichier de configuration (%3 octets)</translation>
    </message>
    <message>
        <source>%1 is held by %2 (process %3)</source>
        <translation>%1 est tenu par %2 (processus %3)</translation>
    </message>
    <message>
        <source>%1 is held by another process</source>
        <translation>%1 est tenu par un autre processus</translation>
    </message>
    <message>
        <source>The setup store cannot be changed now: %1</source>
        <translation>Les réglages enregistrés ne peuvent pas être modifiés maintenant&#xa0;: %1</translation>
    </message>
    <message>
        <source>The setup store cannot be read now: %1</source>
        <translation>Les réglages enregistrés ne peuvent pas être lus maintenant&#xa0;: %1</translation>
    </message>
    <message>
        <source>; no store was created</source>
        <translation>&#x202f;; aucun réglage enregistré n&apos;a été créé</translation>
    </message>
    <message>
        <source>; nothing was saved</source>
        <translation>&#x202f;; rien n&apos;a été enregistré</translation>
    </message>
    <message>
        <source>; nothing was deleted</source>
        <translation>&#x202f;; rien n&apos;a été supprimé</translation>
    </message>
    <message>
        <source>The workshop&apos;s details cannot hold a line break: %1</source>
        <translation>Les coordonnées de l&apos;atelier ne peuvent pas contenir de saut de ligne&#xa0;: %1</translation>
    </message>
    <message>
        <source>A set-up file cannot carry a name of %1 characters; at most %2 are allowed</source>
        <translation>Un fichier de réglage ne peut pas contenir un nom de %1 caractères&#x202f;; %2 au plus sont permis</translation>
    </message>
    <message>
        <source>A set-up file cannot carry a name holding a line break</source>
        <translation>Un fichier de réglage ne peut pas contenir un nom comportant un saut de ligne</translation>
    </message>
    <message>
        <source>Entry %1 cannot be exported: it has a name of %2 characters; at most %3 are allowed, which a set-up file cannot carry</source>
        <translation>L&apos;entrée %1 ne peut pas être exportée&#xa0;: son nom a %2 caractères&#x202f;; %3 au plus sont permis, un fichier de réglage ne peut pas en contenir davantage</translation>
    </message>
    <message>
        <source>Entry %1 cannot be exported: it has a name holding a line break, which a set-up file cannot carry</source>
        <translation>L&apos;entrée %1 ne peut pas être exportée&#xa0;: son nom comporte un saut de ligne, qu&apos;un fichier de réglage ne peut pas contenir</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 holds %3 records but there is no %4 with their names; it is left as it is</source>
        <translation>Les réglages enregistrés dans %1 sont incomplets&#xa0;: %2 contient %3 enregistrements mais il n&apos;y a pas de %4 avec leurs noms&#x202f;; ils sont laissés tels quels</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 holds %3 records but %4 is empty, without even &quot;%5&quot; for entry 0; it is left as it is</source>
        <translation>Les réglages enregistrés dans %1 sont incomplets&#xa0;: %2 contient %3 enregistrements mais %4 est vide, sans même «&#xa0;%5&#xa0;» pour l&apos;entrée 0&#x202f;; ils sont laissés tels quels</translation>
    </message>
    <message>
        <source> (it was probably cut short while it was made: removing setup.rnd and setup.txt lets the next start make it anew)</source>
        <translation> (ils ont probablement été interrompus pendant leur création&#xa0;: si vous supprimez setup.rnd et setup.txt, le prochain démarrage les recrée)</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 is empty, without even &quot;%3&quot; for entry 0; nothing was saved</source>
        <translation>Les réglages enregistrés dans %1 sont incomplets&#xa0;: %2 est vide, sans même «&#xa0;%3&#xa0;» pour l&apos;entrée 0&#x202f;; rien n&apos;a été enregistré</translation>
    </message>
    <message>
        <source>; putting back the old contents of %1 failed as well (%2), so it may hold part of the new record</source>
        <translation>&#x202f;; la remise en place de l&apos;ancien contenu de %1 a échoué elle aussi (%2), il peut donc contenir une partie du nouvel enregistrement</translation>
    </message>
    <message>
        <source>; cutting %1 back failed as well (%2), so it may end in part of the new name</source>
        <translation>&#x202f;; la remise à sa taille de %1 a échoué elle aussi (%2), il peut donc se terminer par une partie du nouveau nom</translation>
    </message>
    <message>
        <source>; %1 was put back, so nothing was deleted</source>
        <translation>&#x202f;; %1 a été remis en place, rien n&apos;a donc été supprimé</translation>
    </message>
    <message>
        <source>; putting back %1 failed as well (%4): it has lost entry %2 while %3 still holds it, so the two are out of step</source>
        <translation>&#x202f;; la remise en place de %1 a échoué elle aussi (%4)&#xa0;: il a perdu l&apos;entrée %2 alors que %3 la contient encore, les deux ne concordent donc plus</translation>
    </message>
    <message>
        <source>Neither %1 nor the user&apos;s data folder can hold the setup store</source>
        <translation>Ni %1 ni le dossier de données de l&apos;utilisateur ne peuvent contenir les réglages enregistrés</translation>
    </message>
    <message>
        <source>%1 holds %2 records but %3 has %4 names; nothing was saved</source>
        <translation>%1 contient %2 enregistrements mais %3 a %4 noms&#x202f;; rien n&apos;a été enregistré</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>The configuration file %1 is not a regular file (it is a folder, a pipe or a device), so it is not read: the windows open at their default places. It is left as it is; remove it to have the places remembered again.</source>
        <translation>Le fichier de configuration %1 n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un tube ou un périphérique)&#x202f;; il n&apos;est donc pas lu&#xa0;: les fenêtres s&apos;ouvrent à leur place par défaut. Il est laissé tel quel&#x202f;; supprimez-le pour que les places soient de nouveau mémorisées.</translation>
    </message>
    <message>
        <source>The configuration file %1 is larger than %2 KiB, more than this program ever writes, so it is not read: the windows open at their default places. The file is left as it is; remove or shorten it to have the places remembered again.</source>
        <translation>Le fichier de configuration %1 dépasse %2 Kio, plus que ce que ce programme écrit jamais&#x202f;; il n&apos;est donc pas lu&#xa0;: les fenêtres s&apos;ouvrent à leur place par défaut. Le fichier est laissé tel quel&#x202f;; supprimez-le ou raccourcissez-le pour que les places soient de nouveau mémorisées.</translation>
    </message>
    <message>
        <source>Diagnostics for Hexor</source>
        <translation>Diagnostic pour Hexor</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>FuelDrawing</name>
    <message>
        <source> Volt</source>
        <translation> Volt</translation>
    </message>
    <message>
        <source>Fuel</source>
        <translation>Carburant</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>en</source>
        <extracomment>The code of this translation&apos;s language, as in its file&apos;s name: de, fr, es.</extracomment>
        <translation>fr</translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>set</source>
        <translation>réglé</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échoué</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>inachevé</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>contact lost</source>
        <translation>contact perdu</translation>
    </message>
    <message>
        <source>called off</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>vérifié</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message numerus="yes">
        <source>The box takes at most %n characters; the rest was cut.</source>
        <translation>
            <numerusform>Le champ prend au plus %n caractère&#x202f;; le reste a été coupé.</numerusform>
            <numerusform>Le champ prend au plus %n caractères&#x202f;; le reste a été coupé.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordStatus</name>
    <message numerus="yes">
        <source>Record: %n entries refused by the server, %1 not yet on it</source>
        <translation>
            <numerusform>Registre&#xa0;: %n entrée refusée par le serveur, %1 pas encore sur le serveur</numerusform>
            <numerusform>Registre&#xa0;: %n entrées refusées par le serveur, %1 pas encore sur le serveur</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record: %n entries refused by the server</source>
        <translation>
            <numerusform>Registre&#xa0;: %n entrée refusée par le serveur</numerusform>
            <numerusform>Registre&#xa0;: %n entrées refusées par le serveur</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record: %n entries not yet on the server</source>
        <translation>
            <numerusform>Registre&#xa0;: %n entrée pas encore sur le serveur</numerusform>
            <numerusform>Registre&#xa0;: %n entrées pas encore sur le serveur</numerusform>
        </translation>
    </message>
    <message>
        <source>Record: the connection to the server is not encrypted</source>
        <translation>Registre&#xa0;: la connexion au serveur n&apos;est pas chiffrée</translation>
    </message>
    <message>
        <source>Record server: %1</source>
        <translation>Serveur du registre&#xa0;: %1</translation>
    </message>
    <message>
        <source>The connection is not encrypted.</source>
        <translation>La connexion n&apos;est pas chiffrée.</translation>
    </message>
    <message>
        <source>Entry %1 belongs to another PC</source>
        <translation>L&apos;entrée %1 appartient à un autre PC</translation>
    </message>
    <message>
        <source>Entry %1 has no valid UUID</source>
        <translation>L&apos;entrée %1 n&apos;a pas d&apos;UUID valide</translation>
    </message>
    <message>
        <source>Entry %1: %2</source>
        <translation>Entrée %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>RecordWeb</name>
    <message>
        <source>Sign out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Workshop record</source>
        <translation>Registre de l’atelier</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registre</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>No vehicles found.</source>
        <translation>Aucun véhicule trouvé.</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Véhicule</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>Last entry</source>
        <translation>Dernière entrée</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Days since</source>
        <translation>Jours depuis</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Véhicules</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Newer entries</source>
        <translation>Entrées plus récentes</translation>
    </message>
    <message>
        <source>Older entries</source>
        <translation>Entrées plus anciennes</translation>
    </message>
    <message>
        <source>Registers before and after</source>
        <translation>Registres avant et après</translation>
    </message>
    <message>
        <source>Certificate (PDF)</source>
        <translation>Certificat (PDF)</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>No such certificate</source>
        <translation>Ce certificat n’existe pas</translation>
    </message>
    <message>
        <source>Certificates are not checked here</source>
        <translation>Les certificats ne sont pas vérifiés ici</translation>
    </message>
    <message>
        <source>The record changed on %1.</source>
        <translation>Le registre a été modifié le %1.</translation>
    </message>
    <message>
        <source>This certificate does not match the record</source>
        <translation>Ce certificat ne correspond pas au registre</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Atelier</translation>
    </message>
    <message>
        <source>This certificate matches the record</source>
        <translation>Ce certificat correspond au registre</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>There is nothing to show here.</source>
        <translation>Il n’y a rien à afficher ici.</translation>
    </message>
    <message>
        <source>The record server failed</source>
        <translation>Le serveur du registre a échoué</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The sign-in form had expired. Please sign in again.</source>
        <translation>Le formulaire de connexion avait expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>Too many failed sign-ins. Please wait %1 s.</source>
        <translation>Trop de connexions échouées. Veuillez patienter %1 s.</translation>
    </message>
    <message>
        <source>Wrong user or password.</source>
        <translation>Utilisateur ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>The record server cannot be reached.</source>
        <translation>Pas de contact avec le serveur du registre.</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>The form had expired.</source>
        <translation>Le formulaire avait expiré.</translation>
    </message>
    <message>
        <source>The certificate could not be made</source>
        <translation>Le certificat n’a pas pu être établi</translation>
    </message>
    <message>
        <source>Checked at</source>
        <translation>Vérifiable à l’adresse</translation>
    </message>
</context>
<context>
    <name>Registers</name>
    <message>
        <source>Calibration constant for distance</source>
        <translation>Constante d&apos;étalonnage de la distance</translation>
    </message>
    <message>
        <source>1:st basic setup</source>
        <translation>1er réglage de base</translation>
    </message>
    <message>
        <source>Properties for serial port</source>
        <translation>Propriétés du port série</translation>
    </message>
    <message>
        <source>Calibration constant for time</source>
        <translation>Constante d&apos;étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Units for distance and speed</source>
        <translation>Unités de distance et de vitesse</translation>
    </message>
    <message>
        <source>2:nd basic setup</source>
        <translation>2e réglage de base</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Étalonnage du carburant</translation>
    </message>
    <message>
        <source>Not interpreted; sent only with the whole setup</source>
        <translation>Non interprété&#x202f;; envoyé seulement avec le réglage complet</translation>
    </message>
    <message>
        <source>Not interpreted; must hold its default</source>
        <translation>Non interprété&#x202f;; doit garder sa valeur par défaut</translation>
    </message>
    <message>
        <source>High byte of the main part (first copy)</source>
        <translation>Octet haut de la partie principale (première copie)</translation>
    </message>
    <message>
        <source>Low byte of the main part (first copy)</source>
        <translation>Octet bas de la partie principale (première copie)</translation>
    </message>
    <message>
        <source>High byte (second copy)</source>
        <translation>Octet haut (deuxième copie)</translation>
    </message>
    <message>
        <source>Low byte (second copy)</source>
        <translation>Octet bas (deuxième copie)</translation>
    </message>
    <message>
        <source>High byte (third copy)</source>
        <translation>Octet haut (troisième copie)</translation>
    </message>
    <message>
        <source>Low byte (third copy)</source>
        <translation>Octet bas (troisième copie)</translation>
    </message>
    <message>
        <source>Last decimal digit, in both halves of the byte (digit x 17)</source>
        <translation>Dernier chiffre décimal, dans les deux moitiés de l&apos;octet (chiffre x 17)</translation>
    </message>
    <message>
        <source>The instrument&apos;s serial-port properties (not decoded)</source>
        <translation>Propriétés du port série de l&apos;instrument (non décodées)</translation>
    </message>
    <message>
        <source>Clock correction in seconds per 24 hours (signed, encoded)</source>
        <translation>Correction de l&apos;horloge en secondes par 24 heures (signée, codée)</translation>
    </message>
    <message>
        <source>Low half: distance unit; div 16: speed unit</source>
        <translation>Moitié basse&#xa0;: unité de distance&#x202f;; div 16&#xa0;: unité de vitesse</translation>
    </message>
    <message>
        <source>Not interpreted; not compared with its default</source>
        <translation>Non interprété&#x202f;; non comparé à sa valeur par défaut</translation>
    </message>
    <message>
        <source>Volume at the first calibration point</source>
        <translation>Volume au premier point d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Fuel-sensor reading at the first point</source>
        <translation>Mesure du capteur de carburant au premier point</translation>
    </message>
    <message>
        <source>Volume added up to the second point</source>
        <translation>Volume cumulé jusqu&apos;au deuxième point</translation>
    </message>
    <message>
        <source>Sensor reading at the second point</source>
        <translation>Mesure du capteur au deuxième point</translation>
    </message>
    <message>
        <source>Volume added up to the third point</source>
        <translation>Volume cumulé jusqu&apos;au troisième point</translation>
    </message>
    <message>
        <source>Sensor reading at the third point</source>
        <translation>Mesure du capteur au troisième point</translation>
    </message>
    <message>
        <source>Volume added up to the fourth point</source>
        <translation>Volume cumulé jusqu&apos;au quatrième point</translation>
    </message>
    <message>
        <source>Sensor reading at the fourth point</source>
        <translation>Mesure du capteur au quatrième point</translation>
    </message>
    <message>
        <source>Volume added up to the fifth point</source>
        <translation>Volume cumulé jusqu&apos;au cinquième point</translation>
    </message>
    <message>
        <source>Sensor reading at the fifth point</source>
        <translation>Mesure du capteur au cinquième point</translation>
    </message>
</context>
<context>
    <name>Request</name>
    <message>
        <source>Send complete setup from memory to Hexor</source>
        <translation>Envoyer le réglage complet de la mémoire à Hexor</translation>
    </message>
    <message>
        <source>Send all default factory settings to Hexor</source>
        <translation>Envoyer tous les réglages d&apos;usine par défaut à Hexor</translation>
    </message>
    <message>
        <source>Send selective setup from memory to Hexor &gt; %1</source>
        <translation>Envoyer un réglage sélectif de la mémoire à Hexor &gt; %1</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Régler l&apos;heure</translation>
    </message>
    <message>
        <source>Apply fleet reference</source>
        <translation>Appliquer la référence de flotte</translation>
    </message>
    <message>
        <source>Reset to default values: %1</source>
        <translation>Remettre les valeurs par défaut&#xa0;: %1</translation>
    </message>
    <message>
        <source>No contact, &quot;Is Hexor connected?&quot; Yes: 1:st basic setup written blind</source>
        <translation>Pas de contact, «&#xa0;Hexor est-il connecté&#x202f;?&#xa0;» Oui&#xa0;: 1er réglage de base écrit à l&apos;aveugle</translation>
    </message>
    <message>
        <source>Record the instrument as it is</source>
        <translation>Enregistrer l&apos;instrument tel quel</translation>
    </message>
</context>
<context>
    <name>SendMessage</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, part of %2</source>
        <translation>%1 (en partie&#xa0;: %2)</translation>
    </message>
    <message>
        <source>The calibration constant&apos;s copies may now disagree: plug the Hexor in and send again.</source>
        <translation>Les copies de la constante d&apos;étalonnage ne concordent peut-être plus&#xa0;: branchez le Hexor et envoyez de nouveau.</translation>
    </message>
    <message>
        <source>The calibration constant&apos;s copies now disagree: plug the Hexor in and send again.</source>
        <translation>Les copies de la constante d&apos;étalonnage ne concordent plus&#xa0;: branchez le Hexor et envoyez de nouveau.</translation>
    </message>
    <message>
        <source>%1, %2, may now be written in part: plug the Hexor in and send again.</source>
        <translation>%1 (%2) n&apos;est peut-être plus écrit qu&apos;en partie&#xa0;: branchez le Hexor et envoyez de nouveau.</translation>
    </message>
    <message>
        <source>%1, %2, is now written in part: plug the Hexor in and send again.</source>
        <translation>%1 (%2) n&apos;est plus écrit qu&apos;en partie&#xa0;: branchez le Hexor et envoyez de nouveau.</translation>
    </message>
    <message>
        <source>the calibration constant for distance</source>
        <translation>constante d&apos;étalonnage de la distance</translation>
    </message>
    <message>
        <source>the 1:st basic setup</source>
        <translation>1er réglage de base</translation>
    </message>
    <message>
        <source>the serial port configuration</source>
        <translation>configuration du port série</translation>
    </message>
    <message>
        <source>the calibration constant for time</source>
        <translation>constante d&apos;étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>the units for distance and speed</source>
        <translation>unités de distance et de vitesse</translation>
    </message>
    <message>
        <source>the 2:nd basic setup</source>
        <translation>2e réglage de base</translation>
    </message>
    <message>
        <source>the settings sent with the whole setup only</source>
        <translation>réglages envoyés seulement avec la configuration complète</translation>
    </message>
    <message>
        <source>the fuel calibration</source>
        <translation>étalonnage du carburant</translation>
    </message>
    <message>
        <source>a register of no group</source>
        <translation>registre hors groupe</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1&#x202f;; %2</translation>
    </message>
    <message>
        <source>Contact with Hexor lost at %1.</source>
        <translation>Contact avec Hexor perdu à %1.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Écrits&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Written: none.</source>
        <translation>Écrits&#xa0;: aucun.</translation>
    </message>
    <message>
        <source>Not confirmed, so perhaps written: %1.</source>
        <translation>Non confirmés, donc peut-être écrits&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>Non écrits&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Not written: none.</source>
        <translation>Non écrits&#xa0;: aucun.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Called off. Every register was written.</source>
        <translation>Annulé. Chaque registre a été écrit.</translation>
    </message>
    <message>
        <source> Not confirmed, so perhaps written: register %1.</source>
        <translation> Non confirmé, donc peut-être écrit&#xa0;: registre %1.</translation>
    </message>
    <message>
        <source> Not confirmed, so perhaps written: registers %1.</source>
        <translation> Non confirmés, donc peut-être écrits&#xa0;: registres %1.</translation>
    </message>
    <message>
        <source> Not written: register %1.</source>
        <translation> Non écrit&#xa0;: registre %1.</translation>
    </message>
    <message>
        <source> Not written: registers %1.</source>
        <translation> Non écrits&#xa0;: registres %1.</translation>
    </message>
    <message>
        <source>Called off.%1%2</source>
        <translation>Annulé.%1%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>registers and what they hold</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>SetupTable</name>
    <message>
        <source>Register</source>
        <translation>Registre</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Signification</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Diffère</translation>
    </message>
    <message>
        <source>Memory value</source>
        <translation>Valeur en mémoire</translation>
    </message>
    <message>
        <source>Instrument value</source>
        <translation>Valeur de l&apos;instrument</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Valeur par défaut</translation>
    </message>
    <message>
        <source>Failed checks</source>
        <translation>Contrôles échoués</translation>
    </message>
    <message>
        <source>The instrument has not been read yet</source>
        <translation>L&apos;instrument n&apos;a pas encore été lu</translation>
    </message>
    <message>
        <source>Installation invalid over %1</source>
        <translation>Installation non valide au-dessus de %1</translation>
    </message>
    <message>
        <source>Basic setup not default</source>
        <translation>Réglage de base non standard</translation>
    </message>
    <message>
        <source>Calibration copies differ</source>
        <translation>Les copies d&apos;étalonnage diffèrent</translation>
    </message>
    <message>
        <source>Fuel calibration not valid</source>
        <translation>Étalonnage du carburant non valide</translation>
    </message>
    <message>
        <source>Serial port not default</source>
        <translation>Port série non standard</translation>
    </message>
    <message>
        <source>Time calibration not default</source>
        <translation>Étalonnage de l&apos;horloge non standard</translation>
    </message>
    <message>
        <source>Units not default</source>
        <translation>Unités non standard</translation>
    </message>
    <message>
        <source>no valid distance unit</source>
        <translation>aucune unité de distance valide</translation>
    </message>
    <message>
        <source>no valid speed unit</source>
        <translation>aucune unité de vitesse valide</translation>
    </message>
    <message>
        <source>Point %1: volume %2 at reading %3</source>
        <translation>Point %1&#xa0;: volume %2 à la mesure %3</translation>
    </message>
    <message>
        <source>%1 s/24 hrs</source>
        <translation>%1 s/24 h</translation>
    </message>
    <message>
        <source>%1: as in %2</source>
        <translation>%1&#xa0;: comme dans %2</translation>
    </message>
    <message>
        <source>Register %1: %2</source>
        <translation>Registre %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Register %1, %2: %3</source>
        <translation>Registre %1, %2&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>TConnectionReportWindow</name>
    <message>
        <source>A tripmeter with firmware this program does not support: version 3.0 is needed.</source>
        <translation>Un compteur de trajet dont le micrologiciel n&apos;est pas pris en charge par ce programme&#xa0;: la version 3.0 est requise.</translation>
    </message>
    <message>
        <source>This tripmeter has firmware version %1; version 3.0 is needed.</source>
        <translation>Ce compteur de trajet a le micrologiciel version %1&#x202f;; la version 3.0 est requise.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>What to do</source>
        <translation>Que faire</translation>
    </message>
    <message>
        <source>Hexor found on %1</source>
        <translation>Hexor trouvé sur %1</translation>
    </message>
    <message>
        <source>No tripmeter on 1 port</source>
        <translation>Aucun compteur de trajet sur 1 port</translation>
    </message>
    <message>
        <source>No tripmeter on %1 ports</source>
        <translation>Aucun compteur de trajet sur %1 ports</translation>
    </message>
    <message>
        <source>Connection report</source>
        <translation>Rapport de connexion</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Put the whole report on the clipboard as text</source>
        <translation>Copier tout le rapport dans le presse-papiers en texte</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>No search has run yet.</source>
        <translation>Aucune recherche n&apos;a encore eu lieu.</translation>
    </message>
    <message>
        <source>Last search: time not known</source>
        <translation>Dernière recherche&#xa0;: heure inconnue</translation>
    </message>
    <message>
        <source>Last search: %1</source>
        <translation>Dernière recherche&#xa0;: %1</translation>
    </message>
    <message>
        <source>Searching COM%1</source>
        <translation>Recherche sur COM%1</translation>
    </message>
    <message>
        <source>Searching COM%1 (%2)</source>
        <translation>Recherche sur COM%1 (%2)</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Call off the search under way</source>
        <translation>Annuler la recherche en cours</translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation>&amp;Rechercher à nouveau</translation>
    </message>
    <message>
        <source>Search the ports for Hexor anew</source>
        <translation>Rechercher de nouveau Hexor sur les ports</translation>
    </message>
    <message>
        <source>No such device: check the cable and the adapter.</source>
        <translation>Périphérique absent&#xa0;: vérifiez le câble et l&apos;adaptateur.</translation>
    </message>
    <message>
        <source>Another program holds the port: close it and search again.</source>
        <translation>Un autre programme occupe le port&#xa0;: fermez-le et relancez la recherche.</translation>
    </message>
    <message>
        <source>Join the group the device belongs to (dialout on Debian), then log in again.</source>
        <translation>Rejoignez le groupe du périphérique (dialout sous Debian), puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>Nothing answers: is Hexor switched on and the cable plugged in at both ends?</source>
        <translation>Aucune réponse&#xa0;: Hexor est-il allumé et le câble branché aux deux bouts&#x202f;?</translation>
    </message>
    <message>
        <source>Something answers, but not a tripmeter: another device or the wrong cable.</source>
        <translation>Quelque chose répond, mais pas un compteur de trajet&#xa0;: un autre périphérique ou le mauvais câble.</translation>
    </message>
    <message>
        <source>The path is a file or a folder, not a serial device: correct the port list (TRIP_PORTS).</source>
        <translation>Le chemin est un fichier ou un dossier, pas un périphérique série&#xa0;: corrigez la liste des ports (TRIP_PORTS).</translation>
    </message>
    <message>
        <source>A device answers, but every answer arrives damaged: check the cable, the baud rate and sources of electrical noise.</source>
        <translation>Un périphérique répond, mais chaque réponse arrive altérée&#xa0;: vérifiez le câble, le débit en bauds et les sources de parasites électriques.</translation>
    </message>
    <message>
        <source>A tripmeter of a model this program does not know.</source>
        <translation>Un compteur de trajet d&apos;un modèle que ce programme ne connaît pas.</translation>
    </message>
    <message>
        <source>Contact.</source>
        <translation>Contact.</translation>
    </message>
    <message>
        <source>The tripmeter lacks a register that was asked for.</source>
        <translation>Il manque au compteur de trajet un registre demandé.</translation>
    </message>
    <message>
        <source>The device went away during the search (adapter pulled?): plug it in firmly and search again.</source>
        <translation>Le périphérique a disparu pendant la recherche (adaptateur débranché&#x202f;?)&#xa0;: branchez-le bien et relancez la recherche.</translation>
    </message>
    <message>
        <source>The search was called off before this port was finished: search again.</source>
        <translation>La recherche a été annulée avant d&apos;avoir fini ce port&#xa0;: relancez la recherche.</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>occupé</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>aucune réponse</translation>
    </message>
    <message>
        <source>not a tripmeter</source>
        <translation>pas un compteur de trajet</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>pas un périphérique série</translation>
    </message>
    <message>
        <source>garbled answers</source>
        <translation>réponses altérées</translation>
    </message>
    <message>
        <source>tripmeter found</source>
        <translation>compteur de trajet trouvé</translation>
    </message>
    <message>
        <source>register not available</source>
        <translation>registre non disponible</translation>
    </message>
    <message>
        <source>hung up</source>
        <translation>déconnecté</translation>
    </message>
    <message>
        <source>called off</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>version not supported</source>
        <translation>version non prise en charge</translation>
    </message>
    <message>
        <source>searching...</source>
        <translation>recherche...</translation>
    </message>
    <message>
        <source>busy (held by %1, process %2)</source>
        <translation>occupé (par %1, processus %2)</translation>
    </message>
    <message>
        <source>no permission (join the group %1)</source>
        <translation>pas d&apos;autorisation (rejoignez le groupe %1)</translation>
    </message>
    <message>
        <source>version not supported (%1)</source>
        <translation>version non prise en charge (%1)</translation>
    </message>
    <message>
        <source>unknown model %1</source>
        <translation>modèle inconnu %1</translation>
    </message>
</context>
<context>
    <name>TFrmFuel</name>
    <message>
        <source>Fuel calibration (computer memory)</source>
        <translation>Étalonnage du carburant (mémoire de l&apos;ordinateur)</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Mauvaise</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Bonne</translation>
    </message>
    <message>
        <source>Point %1: volume %2 at reading %3 (%4 V)</source>
        <translation>Point %1&#xa0;: volume %2 à la mesure %3 (%4 V)</translation>
    </message>
    <message>
        <source>Fuel calibration drawing. %1.</source>
        <translation>Dessin de l&apos;étalonnage du carburant. %1.</translation>
    </message>
    <message>
        <source>Resolution of the fuel calibration</source>
        <translation>Résolution de l&apos;étalonnage du carburant</translation>
    </message>
    <message>
        <source>Rating of the resolution, from bad to good</source>
        <translation>Note de la résolution, de mauvaise à bonne</translation>
    </message>
    <message>
        <source>Resolution: 1 volume unit</source>
        <translation>Résolution&#xa0;: 1 unité de volume</translation>
    </message>
    <message>
        <source>Resolution: %1 volume units</source>
        <translation>Résolution&#xa0;: %1 unités de volume</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>  Serial port not default  </source>
        <translation>  Port série non standard  </translation>
    </message>
    <message>
        <source>  Units not default  </source>
        <translation>  Unités non standard  </translation>
    </message>
    <message>
        <source>  Clock calibr not default  </source>
        <translation>  Étal. horloge non standard  </translation>
    </message>
    <message>
        <source>  Fuel cal not valid  </source>
        <translation>  Étal. carburant non valide  </translation>
    </message>
    <message>
        <source>Current fuel level:</source>
        <translation>Niveau de carburant&#xa0;:</translation>
    </message>
    <message>
        <source>Click an item to select it</source>
        <translation>Cliquez sur un élément pour le choisir</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Read setup from file into memory</source>
        <translation>&amp;Lire un réglage du fichier en mémoire</translation>
    </message>
    <message>
        <source>&amp;Save setup from memory on file</source>
        <translation>&amp;Enregistrer le réglage de la mémoire dans le fichier</translation>
    </message>
    <message>
        <source>&amp;Delete setup from file</source>
        <translation>&amp;Supprimer un réglage du fichier</translation>
    </message>
    <message>
        <source>Export one set of data</source>
        <translation>Exporter un jeu de données</translation>
    </message>
    <message>
        <source>Import one set of data</source>
        <translation>Importer un jeu de données</translation>
    </message>
    <message>
        <source>Setup &amp;certificate...</source>
        <translation>&amp;Certificat de réglage...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Communicate with Hexor</source>
        <translation>&amp;Communication avec Hexor</translation>
    </message>
    <message>
        <source>&amp;Read setup from Hexor into memory </source>
        <translation>&amp;Lire le réglage de Hexor en mémoire </translation>
    </message>
    <message>
        <source>Send &amp; all &amp;default factory settings to Hexor</source>
        <translation>Envoyer tous les réglages d&apos;&amp;usine par défaut à Hexor</translation>
    </message>
    <message>
        <source>Send &amp;complete setup from memory to Hexor</source>
        <translation>Envoyer le réglage &amp;complet de la mémoire à Hexor</translation>
    </message>
    <message>
        <source>Send &amp;selective setup from memory to Hexor</source>
        <translation>Envoyer un réglage &amp;sélectif de la mémoire à Hexor</translation>
    </message>
    <message>
        <source>Calibration constant for distance</source>
        <translation>Constante d&apos;étalonnage de la distance</translation>
    </message>
    <message>
        <source>Calibration constant for time</source>
        <translation>Constante d&apos;étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Étalonnage du carburant</translation>
    </message>
    <message>
        <source>Units for distance and speed</source>
        <translation>Unités de distance et de vitesse</translation>
    </message>
    <message>
        <source>Properties for serial port</source>
        <translation>Propriétés du port série</translation>
    </message>
    <message>
        <source>Set &amp;time</source>
        <translation>Régler l&apos;&amp;heure</translation>
    </message>
    <message>
        <source>&amp;Workshop...</source>
        <translation>&amp;Atelier...</translation>
    </message>
    <message>
        <source>  Wait..  </source>
        <translation>  Patientez..  </translation>
    </message>
    <message>
        <source> No contact with Hexor  </source>
        <translation> Pas de contact avec Hexor  </translation>
    </message>
    <message>
        <source>Default values</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>Click setup to delete</source>
        <translation>Cliquez sur le réglage à supprimer</translation>
    </message>
    <message>
        <source>Click set of data to export</source>
        <translation>Cliquez sur le jeu de données à exporter</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>No contact with Hexor - View &gt; Connection report</source>
        <translation>Pas de contact avec Hexor - Affichage &gt; Rapport de connexion</translation>
    </message>
    <message>
        <source>No contact with Hexor. The clock was not set.</source>
        <translation>Pas de contact avec Hexor. L&apos;horloge n&apos;a pas été réglée.</translation>
    </message>
    <message>
        <source>View, Connection report... tells why there is no contact</source>
        <translation>Affichage, Rapport de connexion... indique pourquoi il n&apos;y a pas de contact</translation>
    </message>
    <message>
        <source>Rel 2.7, Jan 15th 2007. Hexor tools team, support via the project&apos;s issue tracker</source>
        <translation>Version 2.7, 15 janvier 2007. Équipe des outils Hexor, assistance via le suivi des tickets du projet</translation>
    </message>
    <message>
        <source>A setup certificate is made for the instrument connected, and no instrument is connected.</source>
        <translation>Un certificat de réglage est établi pour l&apos;instrument connecté, et aucun instrument n&apos;est connecté.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record holds no write to the instrument on %1.</source>
        <translation>Le registre de l&apos;atelier ne contient aucune écriture dans l&apos;instrument sur %1.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record holds no entry %1.</source>
        <translation>Le registre de l&apos;atelier ne contient pas d&apos;entrée %1.</translation>
    </message>
    <message>
        <source>New calibration value</source>
        <translation>Nouvelle valeur d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Enter calibration value: </source>
        <translation>Saisissez la valeur d&apos;étalonnage&#xa0;: </translation>
    </message>
    <message>
        <source>New time calibration constant</source>
        <translation>Nouvelle constante d&apos;étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Enter time calibration constant (s/24 hrs): </source>
        <translation>Saisissez la constante d&apos;étalonnage de l&apos;horloge (s/24 h)&#xa0;: </translation>
    </message>
    <message>
        <source>The workshop&apos;s record cannot be written, so nothing has been sent to Hexor:

%1

Send without a record?</source>
        <translation>Le registre de l&apos;atelier ne peut pas être écrit&#x202f;; rien n&apos;a donc été envoyé à Hexor&#xa0;:

%1

Envoyer sans registre&#x202f;?</translation>
    </message>
    <message>
        <source>The workshop&apos;s record could not note how the command ended; its entry stays unfinished:

%1</source>
        <translation>Le registre de l&apos;atelier n&apos;a pas pu noter comment la commande s&apos;est terminée&#x202f;; son entrée reste inachevée&#xa0;:

%1</translation>
    </message>
    <message>
        <source>The vehicle the workshop&apos;s record notes (Communicate &gt; Vehicle...)</source>
        <translation>Le véhicule que note le registre de l&apos;atelier (Communication avec Hexor &gt; Véhicule...)</translation>
    </message>
    <message>
        <source>&amp;Vehicle...</source>
        <translation>&amp;Véhicule...</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>Vehicle: </source>
        <translation>Véhicule&#xa0;: </translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Véhicule</translation>
    </message>
    <message>
        <source>The vehicle Hexor sits in (registration, VIN or fleet number):</source>
        <translation>Le véhicule où se trouve Hexor (immatriculation, VIN ou numéro de flotte)&#xa0;:</translation>
    </message>
    <message>
        <source>No contact, &quot;Is Hexor connected?&quot; Yes: 1:st basic setup written blind</source>
        <translation>Pas de contact, «&#xa0;Hexor est-il connecté&#x202f;?&#xa0;» Oui&#xa0;: 1er réglage de base écrit à l&apos;aveugle</translation>
    </message>
    <message>
        <source>Current fuel level: </source>
        <translation>Niveau de carburant&#xa0;: </translation>
    </message>
    <message>
        <source>No contact with Hexor.  Is Hexor connected?</source>
        <translation>Pas de contact avec Hexor.  Hexor est-il connecté&#x202f;?</translation>
    </message>
    <message>
        <source> Wait. . . 60 sec  </source>
        <translation> Attente. . . 60 s  </translation>
    </message>
    <message>
        <source> Wait. . 40 sec  </source>
        <translation> Attente. . 40 s  </translation>
    </message>
    <message>
        <source> Wait. 20 sec  </source>
        <translation> Attente. 20 s  </translation>
    </message>
    <message>
        <source>Press BREAK on tripmeter. Then restart program</source>
        <translation>Appuyez sur BREAK sur le compteur de trajet. Puis redémarrez le programme</translation>
    </message>
    <message>
        <source>Time is out. Set time?</source>
        <translation>L&apos;horloge n&apos;est pas à l&apos;heure. La régler&#x202f;?</translation>
    </message>
    <message>
        <source>Stored</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>Factory values have been set</source>
        <translation>Les valeurs d&apos;usine ont été réglées</translation>
    </message>
    <message>
        <source>Failed to set defaults</source>
        <translation>Impossible de régler les valeurs par défaut</translation>
    </message>
    <message>
        <source>Failed to set time

Called off. The clock may not show the PC&apos;s time.</source>
        <translation>Impossible de régler l&apos;heure

Annulé. L&apos;horloge peut ne pas montrer l&apos;heure du PC.</translation>
    </message>
    <message>
        <source>Failed to set time</source>
        <translation>Impossible de régler l&apos;heure</translation>
    </message>
    <message>
        <source>Clock set to </source>
        <translation>Horloge réglée à </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Call off the search for Hexor (Esc)</source>
        <translation>Annuler la recherche de Hexor (Échap)</translation>
    </message>
    <message>
        <source>Instrument not read</source>
        <translation>Instrument non lu</translation>
    </message>
    <message>
        <source>Memory was kept when this instrument was found: F7 reads its setup, and until then or a complete send every send writes all registers of its part</source>
        <translation>La mémoire a été gardée quand cet instrument a été trouvé&#xa0;: F7 lit son réglage, et jusque-là ou jusqu&apos;à un envoi complet, chaque envoi écrit tous les registres de sa partie</translation>
    </message>
    <message>
        <source>Searching COM%1 (%2)...</source>
        <translation>Recherche sur COM%1 (%2)...</translation>
    </message>
    <message>
        <source>%1 on COM%2 (%3)</source>
        <translation>%1 sur COM%2 (%3)</translation>
    </message>
    <message>
        <source>Hexor lost at %1 - values as read at %2</source>
        <translation>Hexor perdu à %1 - valeurs telles que lues à %2</translation>
    </message>
    <message>
        <source>End the command after the write under way (Esc)</source>
        <translation>Terminer la commande après l&apos;écriture en cours (Échap)</translation>
    </message>
    <message>
        <source>Hexor is gone: the value as it was read</source>
        <translation>Hexor déconnecté&#xa0;: la valeur telle que lue</translation>
    </message>
    <message>
        <source>A Hexor is connected on COM%1 - memory kept; F7 reads its setup</source>
        <translation>Un Hexor est connecté sur COM%1 - mémoire gardée&#x202f;; F7 lit son réglage</translation>
    </message>
    <message>
        <source>Input Box</source>
        <translation>Saisie</translation>
    </message>
    <message>
        <source>Set a name to this setup</source>
        <translation>Donnez un nom à ce réglage</translation>
    </message>
    <message>
        <source>Saved as </source>
        <translation>Enregistré sous </translation>
    </message>
    <message>
        <source>Memory has been changed but not stored</source>
        <translation>La mémoire a été modifiée mais pas enregistrée</translation>
    </message>
    <message>
        <source>Not Changed</source>
        <translation>Non modifié</translation>
    </message>
    <message>
        <source>Press BREAK on your Hexor to restart</source>
        <translation>Appuyez sur BREAK sur votre Hexor pour redémarrer</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Setup &amp;table...</source>
        <translation>&amp;Tableau des réglages...</translation>
    </message>
    <message>
        <source>&amp;Connection report...</source>
        <translation>&amp;Rapport de connexion...</translation>
    </message>
    <message>
        <source>Unit for distance</source>
        <translation>Unité de distance</translation>
    </message>
    <message>
        <source>Enter or Space changes the units for distance and speed.</source>
        <translation>Entrée ou Espace change les unités de distance et de vitesse.</translation>
    </message>
    <message>
        <source>Unit for speed</source>
        <translation>Unité de vitesse</translation>
    </message>
    <message>
        <source>Calibration value</source>
        <translation>Valeur d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Enter or Space opens the input box of the calibration value.</source>
        <translation>Entrée ou Espace ouvre la boîte de saisie de la valeur d&apos;étalonnage.</translation>
    </message>
    <message>
        <source>Time calibration constant</source>
        <translation>Constante d&apos;étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Enter or Space opens the input box of the time calibration constant.</source>
        <translation>Entrée ou Espace ouvre la boîte de saisie de la constante d&apos;étalonnage de l&apos;horloge.</translation>
    </message>
    <message>
        <source>Picture of Hexor</source>
        <translation>Image de Hexor</translation>
    </message>
    <message>
        <source>Stored setups</source>
        <translation>Réglages enregistrés</translation>
    </message>
    <message>
        <source>Read from Hexor every half second</source>
        <translation>Lu sur Hexor chaque demi-seconde</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement&#xa0;: %1</translation>
    </message>
    <message>
        <source>A warning, shown highlighted in yellow on the picture</source>
        <translation>Un avertissement, surligné en jaune sur l&apos;image</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Langue du &amp;système</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>Diagnosis shows the language chosen from its next start on.</source>
        <translation>Diagnosis affiche la langue choisie à partir de son prochain démarrage.</translation>
    </message>
    <message>
        <source>  No valid unit for distance!!  </source>
        <translation>  Aucune unité de distance valide&#x202f;!!  </translation>
    </message>
    <message>
        <source>Unit for distance:  %1</source>
        <translation>Unité de distance&#xa0;:  %1</translation>
    </message>
    <message>
        <source>  No valid unit for speed!!  </source>
        <translation>  Aucune unité de vitesse valide&#x202f;!!  </translation>
    </message>
    <message>
        <source>Unit for speed:  %1</source>
        <translation>Unité de vitesse&#xa0;:  %1</translation>
    </message>
    <message>
        <source>%1. Set to default?</source>
        <translation>%1. Remettre par défaut&#x202f;?</translation>
    </message>
    <message>
        <source>Calibration value:   %1</source>
        <translation>Valeur d&apos;étalonnage&#xa0;:   %1</translation>
    </message>
    <message>
        <source>Time calibration constant:   %1 (s/24 hrs)</source>
        <translation>Constante d&apos;étalonnage de l&apos;horloge&#xa0;:   %1 (s/24 h)</translation>
    </message>
    <message>
        <source>The instrument&apos;s front panel, shown as a picture; its keys cannot be pressed here.</source>
        <translation>La face avant de l&apos;instrument, en image&#x202f;; ses touches ne peuvent pas être pressées ici.</translation>
    </message>
    <message>
        <source>Tripmeter installation is invalid. Unit will not work properly at speeds over %1</source>
        <translation>L&apos;installation du compteur de trajet n&apos;est pas valide. L&apos;instrument ne fonctionnera pas correctement au-dessus de %1</translation>
    </message>
    <message>
        <source>The certificate names no workshop. Enter the workshop&apos;s name, address and phone in Communicate &gt; Workshop...</source>
        <translation>Le certificat ne nomme aucun atelier. Saisissez le nom, l&apos;adresse et le téléphone de l&apos;atelier dans Communication avec Hexor &gt; Atelier...</translation>
    </message>
    <message>
        <source>Fleet reference</source>
        <translation>Référence de flotte</translation>
    </message>
    <message>
        <source>&amp;Fleet reference...</source>
        <translation>&amp;Référence de flotte...</translation>
    </message>
    <message>
        <source>Fleet reference: None</source>
        <translation>Référence de flotte&#xa0;: &amp;aucune</translation>
    </message>
    <message>
        <source>&amp;Apply fleet reference</source>
        <translation>Appliquer la &amp;référence de flotte</translation>
    </message>
    <message>
        <source>Fleet reference: %1 cannot be read</source>
        <translation>Référence de flotte&#xa0;: %1 illisible</translation>
    </message>
    <message>
        <source>Fleet reference: %1</source>
        <translation>Référence de flotte&#xa0;: %1</translation>
    </message>
    <message>
        <source>The fleet reference was not changed:

%1</source>
        <translation>La référence de flotte n&apos;a pas été changée&#xa0;:

%1</translation>
    </message>
    <message>
        <source>Nothing was written: the fleet reference cannot be read:

%1</source>
        <translation>Rien n&apos;a été écrit&#xa0;: la référence de flotte est illisible&#xa0;:

%1</translation>
    </message>
    <message>
        <source>Choose a fleet reference first: File &gt; Fleet reference...</source>
        <translation>Choisissez d&apos;abord une référence de flotte&#xa0;: Fichier &gt; Référence de flotte...</translation>
    </message>
    <message>
        <source>Read the setup from Hexor first: only the registers that differ from the fleet reference are written.</source>
        <translation>Lisez d&apos;abord le réglage de Hexor&#xa0;: seuls les registres qui diffèrent de la référence de flotte sont écrits.</translation>
    </message>
    <message>
        <source>Hexor holds the fleet reference %1; nothing was written. Recorded as verified in entry %2.</source>
        <translation>Hexor contient la référence de flotte %1&#x202f;; rien n&apos;a été écrit. Enregistré comme vérifié dans l&apos;entrée %2.</translation>
    </message>
    <message>
        <source>Hexor has been set as in %1</source>
        <translation>Hexor a été réglé comme dans %1</translation>
    </message>
    <message>
        <source>Failed to set Hexor as in %1</source>
        <translation>Impossible de régler Hexor comme dans %1</translation>
    </message>
    <message>
        <source>The vehicle&apos;s name was not taken: %1.</source>
        <translation>Le nom du véhicule n&apos;a pas été retenu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record cannot be written, so the instrument was not recorded:

%1</source>
        <translation>Le registre de l&apos;atelier ne peut pas être écrit, l&apos;instrument n&apos;a donc pas été enregistré&#xa0;:

%1</translation>
    </message>
    <message>
        <source>Read the setup from Hexor first: the record notes the setup read from the instrument connected.</source>
        <translation>Lisez d&apos;abord le réglage de Hexor&#xa0;: le registre note le réglage lu dans l&apos;instrument connecté.</translation>
    </message>
    <message>
        <source>Recorded as verified in entry %1: %2 holds the setup read; nothing was written.</source>
        <translation>Enregistré comme vérifié dans l&apos;entrée %1&#xa0;: %2 contient le réglage lu&#x202f;; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Unit for distance: -</source>
        <translation>Unité de distance&#xa0;: -</translation>
    </message>
    <message>
        <source>Unit for speed: -</source>
        <translation>Unité de vitesse&#xa0;: -</translation>
    </message>
    <message>
        <source>Calibration value: -</source>
        <translation>Valeur d&apos;étalonnage&#xa0;: -</translation>
    </message>
    <message>
        <source>Time calibration constant: -</source>
        <translation>Constante d&apos;étalonnage de l&apos;horloge&#xa0;: -</translation>
    </message>
    <message>
        <source>Current fuel level: -</source>
        <translation>Niveau de carburant&#xa0;: -</translation>
    </message>
    <message>
        <source>Unit for distance: Unknown</source>
        <translation>Unité de distance&#xa0;: inconnue</translation>
    </message>
    <message>
        <source>Unit for speed: Unknown</source>
        <translation>Unité de vitesse&#xa0;: inconnue</translation>
    </message>
    <message>
        <source>Calibration value: Unknown</source>
        <translation>Valeur d&apos;étalonnage&#xa0;: inconnue</translation>
    </message>
    <message>
        <source>Time calibration constant: Unknown</source>
        <translation>Constante d&apos;étalonnage de l&apos;horloge&#xa0;: inconnue</translation>
    </message>
    <message>
        <source>Current fuel level: Unknown</source>
        <translation>Niveau de carburant&#xa0;: inconnu</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Créer un nouveau fichier</translation>
    </message>
    <message>
        <source>Value must be min -127 and max 128</source>
        <translation>La valeur doit être comprise entre -127 et 128</translation>
    </message>
    <message>
        <source>Sending E%1 (%2 of %3) to Hexor on COM%4...</source>
        <translation>Envoi de E%1 (%2 sur %3) à Hexor sur COM%4...</translation>
    </message>
    <message>
        <source>Sending E%1 (%2 of %3) to Hexor...</source>
        <translation>Envoi de E%1 (%2 sur %3) à Hexor...</translation>
    </message>
    <message>
        <source>Hexor has been set</source>
        <translation>Hexor a été réglé</translation>
    </message>
    <message>
        <source>Failed to set Hexor</source>
        <translation>Impossible de régler Hexor</translation>
    </message>
    <message>
        <source>Calibration constant has been set</source>
        <translation>La constante d&apos;étalonnage a été réglée</translation>
    </message>
    <message>
        <source>Failed to set calibration constant</source>
        <translation>Impossible de régler la constante d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Time calibration constant has been set</source>
        <translation>La constante d&apos;étalonnage de l&apos;horloge a été réglée</translation>
    </message>
    <message>
        <source>Failed to set time calibration constant</source>
        <translation>Impossible de régler la constante d&apos;étalonnage de l&apos;horloge</translation>
    </message>
    <message>
        <source>Fuel calibration has been set</source>
        <translation>L&apos;étalonnage du carburant a été réglé</translation>
    </message>
    <message>
        <source>Failed to set fuel calibration</source>
        <translation>Impossible de régler l&apos;étalonnage du carburant</translation>
    </message>
    <message>
        <source>Units for distance/speed has been set</source>
        <translation>Les unités de distance et de vitesse ont été réglées</translation>
    </message>
    <message>
        <source>Failed to set units for distance/speed</source>
        <translation>Impossible de régler les unités de distance et de vitesse</translation>
    </message>
    <message>
        <source>Serial port has been set</source>
        <translation>Le port série a été réglé</translation>
    </message>
    <message>
        <source>Failed to set serial port</source>
        <translation>Impossible de régler le port série</translation>
    </message>
    <message>
        <source>Vehicle: %1 (fleet %2)</source>
        <translation>Véhicule&#xa0;: %1 (flotte %2)</translation>
    </message>
    <message>
        <source>Its fleet (the owner, the workshop&apos;s customer; may stay empty):</source>
        <translation>Sa flotte (le propriétaire, client de l&apos;atelier&#x202f;; peut rester vide)&#xa0;:</translation>
    </message>
    <message>
        <source>The fleet&apos;s name was not taken: %1.</source>
        <translation>Le nom de la flotte n&apos;a pas été retenu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>A fleet is recorded with its vehicle: name the vehicle too.</source>
        <translation>Une flotte est enregistrée avec son véhicule&#xa0;: veuillez nommer aussi le véhicule.</translation>
    </message>
    <message>
        <source>Delete the setup &quot;%1&quot; from the store? This cannot be undone.</source>
        <translation>Supprimer le réglage «&#xa0;%1&#xa0;» du fichier&#x202f;? Cette suppression est définitive.</translation>
    </message>
    <message>
        <source>%1 (s/24 hrs)</source>
        <translation>%1 (s/24 h)</translation>
    </message>
    <message>
        <source>configuration %1</source>
        <translation>configuration %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>the fleet&apos;s fuel calibration</source>
        <translation>l&apos;étalonnage du carburant de la flotte</translation>
    </message>
    <message>
        <source>%1: not as in the fleet reference %2. Set to %3?</source>
        <translation>%1&#xa0;: pas comme dans la référence de flotte %2. Régler sur %3&#x202f;?</translation>
    </message>
    <message>
        <source>%1 has been set as in %2</source>
        <translation>%1&#xa0;: réglé comme dans %2</translation>
    </message>
    <message>
        <source>%1: failed to set as in %2</source>
        <translation>%1&#xa0;: impossible de régler comme dans %2</translation>
    </message>
</context>
<context>
    <name>TFrmSetupTable</name>
    <message>
        <source>&lt;b&gt;Bold&lt;/b&gt;: memory differs from the factory default. &amp;nbsp; &lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Colour&amp;nbsp;&lt;/span&gt; and * in &quot;Differs&quot;: memory differs from the instrument. &amp;nbsp; &lt;span style=&quot;color:%2&quot;&gt;Red&lt;/span&gt;: checks the value in memory fails.</source>
        <translation>&lt;b&gt;Gras&lt;/b&gt;&#xa0;: la mémoire diffère de la valeur d&apos;usine. &amp;nbsp; &lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Couleur&amp;nbsp;&lt;/span&gt; et * dans «&#xa0;Diffère&#xa0;»&#xa0;: la mémoire diffère de l&apos;instrument. &amp;nbsp; &lt;span style=&quot;color:%2&quot;&gt;Rouge&lt;/span&gt;&#xa0;: la valeur en mémoire échoue à des contrôles.</translation>
    </message>
    <message>
        <source>Setup table</source>
        <translation>Tableau des réglages</translation>
    </message>
    <message>
        <source>Show only &amp;differences</source>
        <translation>Afficher seulement les &amp;différences</translation>
    </message>
    <message>
        <source>Hide the registers whose memory value equals the instrument&apos;s</source>
        <translation>Masquer les registres dont la valeur en mémoire égale celle de l&apos;instrument</translation>
    </message>
    <message>
        <source>Compared</source>
        <translation>Comparé</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Put the table on the clipboard as tab-separated text (Ctrl+C: the selected rows)</source>
        <translation>Copier le tableau dans le presse-papiers en texte séparé par des tabulations (Ctrl+C&#xa0;: les lignes choisies)</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Exporter en CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>
(not read)</source>
        <translation>
(non lu)</translation>
    </message>
    <message>
        <source>The instrument has not been read since it was connected</source>
        <translation>L&apos;instrument n&apos;a pas été lu depuis sa connexion</translation>
    </message>
    <message>
        <source>
(sent %1)</source>
        <translation>
(envoyé %1)</translation>
    </message>
    <message>
        <source>What the instrument holds since the send on %1: the values written, the others as read or written before</source>
        <translation>Ce que contient l&apos;instrument depuis l&apos;envoi du %1&#xa0;: les valeurs écrites, les autres telles que lues ou écrites avant</translation>
    </message>
    <message>
        <source>
(read %1)</source>
        <translation>
(lu %1)</translation>
    </message>
    <message>
        <source>Read from the instrument on %1</source>
        <translation>Lu sur l&apos;instrument le %1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>Compare &amp;with...</source>
        <translation>Comparer &amp;avec...</translation>
    </message>
    <message>
        <source>Show a set-up file, a store entry or an entry of the history beside memory</source>
        <translation>Afficher un fichier de réglage, un réglage enregistré ou une entrée de l&apos;historique à côté de la mémoire</translation>
    </message>
    <message>
        <source>Copy &amp;ticked to memory</source>
        <translation>Copier les lignes cochées en &amp;mémoire</translation>
    </message>
    <message>
        <source>Set-up &amp;file...</source>
        <translation>&amp;Fichier de réglage...</translation>
    </message>
    <message>
        <source>&amp;Store entry</source>
        <translation>Réglage &amp;enregistré</translation>
    </message>
    <message>
        <source>History entry, &amp;before</source>
        <translation>Entrée de l&apos;historique, a&amp;vant</translation>
    </message>
    <message>
        <source>History entry, &amp;after</source>
        <translation>Entrée de l&apos;historique, a&amp;près</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>The set-up file holds registers outside 0 to 255, which Hexor cannot take: %1</source>
        <translation>Le fichier de réglage contient des registres hors de 0 à 255, que Hexor ne peut pas prendre&#xa0;: %1</translation>
    </message>
    <message>
        <source>Store #%1 %2</source>
        <translation>Réglage enregistré n° %1 %2</translation>
    </message>
    <message>
        <source>Memory holds %1</source>
        <translation>La mémoire contient %1</translation>
    </message>
    <message>
        <source>1 register differs from the instrument</source>
        <translation>1 registre diffère de l&apos;instrument</translation>
    </message>
    <message>
        <source>%1 registers differ from the instrument</source>
        <translation>%1 registres diffèrent de l&apos;instrument</translation>
    </message>
    <message>
        <source>The history holds no setup after for entry %1</source>
        <translation>L&apos;historique ne contient pas de réglage après pour l&apos;entrée %1</translation>
    </message>
    <message>
        <source>The history holds no setup before for entry %1</source>
        <translation>L&apos;historique ne contient pas de réglage avant pour l&apos;entrée %1</translation>
    </message>
    <message>
        <source>History #%1 after</source>
        <translation>Historique n° %1 après</translation>
    </message>
    <message>
        <source>History #%1 before</source>
        <translation>Historique n° %1 avant</translation>
    </message>
</context>
<context>
    <name>THistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>&amp;Vehicle:</source>
        <translation>&amp;Véhicule&#xa0;:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Véhicule</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Demande</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registre</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Load &amp;before into memory</source>
        <translation>Charger &amp;avant en mémoire</translation>
    </message>
    <message>
        <source>Load &amp;after into memory</source>
        <translation>Charger a&amp;près en mémoire</translation>
    </message>
    <message>
        <source>Setup &amp;certificate...</source>
        <translation>&amp;Certificat de réglage...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Ac&amp;tualiser</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>No entries yet</source>
        <translation>Aucune entrée pour le moment</translation>
    </message>
    <message>
        <source>Entry %1, %2 (UTC %3): %4 %5, %6@%7, COM port %8 %9, %10</source>
        <translation>Entrée %1, %2 (UTC %3)&#xa0;: %4 %5, %6@%7, port COM %8 %9, %10</translation>
    </message>
    <message>
        <source>the vehicle&apos;s name, any case; * for any text</source>
        <translation>le nom du véhicule, majuscules ou minuscules&#x202f;; * pour tout texte</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>Record the instrument as it &amp;is</source>
        <translation>Enregistrer l&apos;&amp;instrument tel quel</translation>
    </message>
    <message>
        <source>Adds an entry &quot;verified&quot; of the setup read, for the vehicle named; nothing is written to Hexor</source>
        <translation>Ajoute une entrée «&#xa0;vérifié&#xa0;» du réglage lu, pour le véhicule indiqué&#x202f;; rien n&apos;est écrit dans Hexor</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>Ce PC</translation>
    </message>
    <message>
        <source>All PCs</source>
        <translation>Tous les PC</translation>
    </message>
    <message>
        <source>This PC&apos;s record, or the record server&apos;s entries of all PCs</source>
        <translation>Le registre de ce PC, ou les entrées de tous les PC sur le serveur du registre</translation>
    </message>
    <message>
        <source>Reading the record server...</source>
        <translation>Lecture du serveur du registre...</translation>
    </message>
    <message numerus="yes">
        <source>The newest %n entries</source>
        <translation>
            <numerusform>La dernière entrée</numerusform>
            <numerusform>Les %n dernières entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The newest %n entries of all PCs</source>
        <translation>
            <numerusform>La dernière entrée de tous les PC</numerusform>
            <numerusform>Les %n dernières entrées de tous les PC</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrée</numerusform>
            <numerusform>%n entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries of all PCs</source>
        <translation>
            <numerusform>%n entrée de tous les PC</numerusform>
            <numerusform>%n entrées de tous les PC</numerusform>
        </translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>%1 (refused by the record server)</source>
        <translation>%1 (refusée par le serveur du registre)</translation>
    </message>
</context>
<context>
    <name>TZEL_Trip</name>
    <message>
        <source>no error</source>
        <translation>pas d&apos;erreur</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Appel de procédure ou argument non valide</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Types incompatibles</translation>
    </message>
    <message>
        <source>Component failure</source>
        <translation>Défaillance du composant</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source> (not found)</source>
        <translation> (introuvable)</translation>
    </message>
    <message>
        <source>The trip component library %1 lacks the function %2</source>
        <translation>La bibliothèque du composant trip %1 ne contient pas la fonction %2</translation>
    </message>
    <message>
        <source>Cannot create the trip component object: %1 (status %2)</source>
        <translation>Impossible de créer l&apos;objet du composant trip&#xa0;: %1 (état %2)</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Meter</source>
        <translation>Mètre</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Miles</translation>
    </message>
    <message>
        <source>Miles/Yards</source>
        <translation>Miles/Yards</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Pieds</translation>
    </message>
    <message>
        <source>Nautical miles</source>
        <translation>Milles marins</translation>
    </message>
    <message>
        <source>Miles/Feet</source>
        <translation>Miles/Pieds</translation>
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
        <translation>Pieds/min</translation>
    </message>
    <message>
        <source>Knots</source>
        <translation>Nœuds</translation>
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
        <translation>l&apos;URL du serveur du registre %1 contient un mot de passe et n&apos;est pas utilisée&#xa0;: mettez le mot de passe dans ~/.pgpass (ou dans le fichier que nomme PGPASSFILE) et retirez-le de l&apos;URL</translation>
    </message>
    <message>
        <source>the record server %1 cannot be reached: no answer within %2 s</source>
        <translation>pas de contact avec le serveur du registre %1&#xa0;: pas de réponse en %2 s</translation>
    </message>
    <message>
        <source>the record server %1 cannot be reached: %2</source>
        <translation>pas de contact avec le serveur du registre %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the record server %1 refused the connection: %2</source>
        <translation>le serveur du registre %1 a refusé la connexion&#xa0;: %2</translation>
    </message>
    <message>
        <source>the record server %1 cannot be trusted: %2</source>
        <translation>le serveur du registre %1 n&apos;est pas digne de confiance&#xa0;: %2</translation>
    </message>
    <message>
        <source>the record server %1 did not answer within %2 s</source>
        <translation>le serveur du registre %1 n&apos;a pas répondu en %2&#xa0;s</translation>
    </message>
    <message>
        <source>the record server %1 did not answer within %2 ms</source>
        <translation>le serveur du registre %1 n&apos;a pas répondu en %2&#xa0;ms</translation>
    </message>
    <message>
        <source>the record server %1 was lost: %2</source>
        <translation>la connexion au serveur du registre %1 a été perdue&#xa0;: %2</translation>
    </message>
    <message>
        <source>the record server %1 was given up</source>
        <translation>la connexion au serveur du registre %1 a été abandonnée</translation>
    </message>
    <message>
        <source>the record server %1 failed: %2</source>
        <translation>le serveur du registre %1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>the record server %1: out of memory</source>
        <translation>serveur du registre %1&#xa0;: mémoire insuffisante</translation>
    </message>
    <message>
        <source>the record server %1 keeps a record made by a later version (schema %2); this version writes schema %3</source>
        <translation>le serveur du registre %1 tient un registre d&apos;une version plus récente (schéma %2)&#x202f;; cette version écrit le schéma %3</translation>
    </message>
    <message>
        <source>the record server %1 holds no record: its owner sets it up with &apos;tripctl --record-server URL record-server-setup&apos;</source>
        <translation>le serveur du registre %1 ne tient aucun registre&#xa0;: son propriétaire le met en place avec «&#xa0;tripctl --record-server URL record-server-setup&#xa0;»</translation>
    </message>
    <message>
        <source>the record server %1 keeps a record of an earlier version: its owner sets it up with &apos;tripctl --record-server URL record-server-setup&apos;</source>
        <translation>le serveur du registre %1 tient un registre d&apos;une version antérieure&#xa0;: son propriétaire le met en place avec «&#xa0;tripctl --record-server URL record-server-setup&#xa0;»</translation>
    </message>
</context>
</TS>
