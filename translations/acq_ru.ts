<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Acq::AnalogSignalConst</name>
    <message>
        <source>Constant</source>
        <translation>Постоянный</translation>
    </message>
</context>
<context>
    <name>Acq::AnalogSignalMultiPoint</name>
    <message>
        <source>Multiple Point Based</source>
        <translation>По набору точек</translation>
    </message>
</context>
<context>
    <name>Acq::AnalogSignalPulse</name>
    <message>
        <source>Pulse</source>
        <translation>Импульсы</translation>
    </message>
</context>
<context>
    <name>Acq::AnalogSignalRamp</name>
    <message>
        <source>Ramp</source>
        <translation>Линейно изменяющийся</translation>
    </message>
</context>
<context>
    <name>Acq::AnalogSignalSin</name>
    <message>
        <source>Sinus</source>
        <translation>Синус</translation>
    </message>
</context>
<context>
    <name>Acq::AnalogSignalSinModulated</name>
    <message>
        <source>Modulated Sinus</source>
        <translation>Модулированный синус</translation>
    </message>
</context>
<context>
    <name>Acq::AnalogSignalTimeSeq</name>
    <message>
        <source>Sequence of signals</source>
        <translation>Последовательность сигналов</translation>
    </message>
</context>
<context>
    <name>Acq::DevAdcTarePoints</name>
    <message>
        <source>Zero</source>
        <translation>Ноль</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Шкала</translation>
    </message>
</context>
<context>
    <name>Acq::DevInCntrConfig</name>
    <message>
        <source>Counter %1</source>
        <translation>Счётчик %1</translation>
    </message>
</context>
<context>
    <name>Acq::DevOutSyncStreamThread</name>
    <message>
        <source>Output data stream stopped successfully</source>
        <translation>Поток вывода данных успешно остановлен</translation>
    </message>
    <message>
        <source>Output data stream stop error</source>
        <translation>Ошибка остановки потока вывода данных</translation>
    </message>
</context>
<context>
    <name>Acq::Device</name>
    <message>
        <source>Device opened successfully</source>
        <translation>Устройство успешно открыто</translation>
    </message>
    <message>
        <source>Device open error</source>
        <translation>Ошибка открытия устройства</translation>
    </message>
    <message>
        <source>Device configuration error</source>
        <translation>Ошибка настройки устройства</translation>
    </message>
    <message>
        <source>Device configuration done successfully</source>
        <translation>Устройство успешно настроено</translation>
    </message>
    <message>
        <source>Device closed successfully</source>
        <translation>Устройство успешно закрыто</translation>
    </message>
    <message>
        <source>Device close error</source>
        <translation>Ошибка закрытия устройства</translation>
    </message>
    <message>
        <source>Found configuration for invalid device type: expected %1, found %2</source>
        <translation>Найдена конфигурация для другого типа устройства: ожидался %1, найден %2</translation>
    </message>
    <message>
        <source>Data acquisition started successfully</source>
        <translation>Сбор данных успешно запущен</translation>
    </message>
    <message>
        <source>Data acquisition start error</source>
        <translation>Ошибка запуска сбора данных</translation>
    </message>
    <message>
        <source>Data acquisition stoped successfully</source>
        <translation>Сбор данных успешно остановлен</translation>
    </message>
    <message>
        <source>Data acquisition stop error</source>
        <translation>Ошибка остановки сбора данных</translation>
    </message>
    <message>
        <source>Output cycle generation setup done successfully</source>
        <translation>Циклическая генерация вывода успешно настроена</translation>
    </message>
    <message>
        <source>Output cycle generation setup error</source>
        <translation>Ошибка настройки циклической генерации вывода</translation>
    </message>
    <message>
        <source>Output cycle generation started successfully</source>
        <translation>Циклическая генерация вывода успешно запущена</translation>
    </message>
    <message>
        <source>Output cycle generation start error</source>
        <translation>Ошибка запуска циклической генерации вывода</translation>
    </message>
    <message>
        <source>Output cycle generation stopped successfully</source>
        <translation>Циклическая генерация вывода успешно остановлена</translation>
    </message>
    <message>
        <source>Output cycle generation stop error</source>
        <translation>Ошибка остановки циклической генерации вывода</translation>
    </message>
    <message>
        <source>Output cycle generation signal updated successfully</source>
        <translation>Сигнал циклической генерации вывода успешно обновлён</translation>
    </message>
    <message>
        <source>Output cycle generation signal update error</source>
        <translation>Ошибка обновления сигнала циклической генерации вывода</translation>
    </message>
    <message>
        <source>Data send error</source>
        <translation>Ошибка передачи данных</translation>
    </message>
</context>
<context>
    <name>Acq::DeviceInterfaces</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>PCI</source>
        <translation>PCI</translation>
    </message>
    <message>
        <source>PCI-Express</source>
        <translation>PCI-Express</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>MBX module</source>
        <translation>Модуль MBX</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Локальный</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестный</translation>
    </message>
</context>
<context>
    <name>Acq::DeviceRefMethods</name>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Network name</source>
        <translation>Сетевое имя</translation>
    </message>
    <message>
        <source>Crate slot</source>
        <translation>Слот крейта</translation>
    </message>
</context>
<context>
    <name>Acq::DeviceTypeStdSeries</name>
    <message>
        <source>U Series</source>
        <translation>Серия U</translation>
    </message>
    <message>
        <source>External ADC/DAC modules (U Series)</source>
        <translation>Внешние модули АЦП/ЦАП (серия U)</translation>
    </message>
    <message>
        <source>P Series</source>
        <translation>Серия P</translation>
    </message>
    <message>
        <source>PCI plug-in ADC/DAC boards (P Series)</source>
        <translation>Платы АЦП/ЦАП для шины PCI (серия P)</translation>
    </message>
    <message>
        <source>MBX</source>
        <translation>MBX</translation>
    </message>
    <message>
        <source>MBX Rack System</source>
        <translation>Крейтовая система MBX</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Не указана</translation>
    </message>
</context>
<context>
    <name>Acq::DiscreteSignalConst</name>
    <message>
        <source>Constant</source>
        <translation>Постоянный</translation>
    </message>
</context>
<context>
    <name>Acq::DiscreteSignalMultiPoint</name>
    <message>
        <source>Multiple Point Based</source>
        <translation>По набору точек</translation>
    </message>
</context>
<context>
    <name>Acq::DiscreteSignalPulse</name>
    <message>
        <source>Pulse</source>
        <translation>Импульсы</translation>
    </message>
</context>
<context>
    <name>Acq::DiscreteSignalSinglePulseBurst</name>
    <message>
        <source>Pulse Burst</source>
        <translation>Пачка импульсов</translation>
    </message>
</context>
<context>
    <name>Acq::Log</name>
    <message>
        <source>Critical Errors</source>
        <translation>Критические ошибки</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Debug 1</source>
        <translation>Отладка 1</translation>
    </message>
    <message>
        <source>Debug 2</source>
        <translation>Отладка 2</translation>
    </message>
    <message>
        <source>Debug 3</source>
        <translation>Отладка 3</translation>
    </message>
</context>
<context>
    <name>Acq::LogModel</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>Acq::MBX390AdcTareOps</name>
    <message>
        <source>External Tare</source>
        <translation>Внешняя тарировка</translation>
    </message>
    <message>
        <source>Fabric Coefficients</source>
        <translation>Заводские коэффициенты</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>DAC Value</source>
        <translation>Значение ЦАП</translation>
    </message>
    <message>
        <source>Offset Code</source>
        <translation>Код смещения</translation>
    </message>
    <message>
        <source>Scale Ceof</source>
        <translation>Коэф. шкалы</translation>
    </message>
</context>
<context>
    <name>Acq::MBX395AdcConfig</name>
    <message>
        <source>All measurements</source>
        <translation>Все измерения</translation>
    </message>
    <message>
        <source>Without open circuit check</source>
        <translation>Без проверки обрыва цепи</translation>
    </message>
    <message>
        <source>Without background table</source>
        <translation>Без фоновой таблицы</translation>
    </message>
    <message>
        <source>Unbalance only</source>
        <translation>Только разбаланс</translation>
    </message>
</context>
<context>
    <name>Acq::MBX395AdcTareOps</name>
    <message>
        <source>External Tare</source>
        <translation>Внешняя тарировка</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>DAC Value</source>
        <translation>Значение ЦАП</translation>
    </message>
    <message>
        <source>Offset Ceof</source>
        <translation>Коэф. смещения</translation>
    </message>
    <message>
        <source>Scale Ceof</source>
        <translation>Коэф. шкалы</translation>
    </message>
</context>
<context>
    <name>Acq::MBX410</name>
    <message>
        <source>Prepare data error</source>
        <translation>Ошибка подготовки данных</translation>
    </message>
</context>
<context>
    <name>Acq::MBX420</name>
    <message>
        <source>Prepare data error</source>
        <translation>Ошибка подготовки данных</translation>
    </message>
</context>
<context>
    <name>Acq::MBX610</name>
    <message>
        <source>Process data error</source>
        <translation>Ошибка обработки данных</translation>
    </message>
</context>
<context>
    <name>Acq::MBX610MezzanineTypeInfo</name>
    <message>
        <source>MZ61FL/FH</source>
        <translation>MZ61FL/FH</translation>
    </message>
</context>
<context>
    <name>Acq::MBX610TypeInfo</name>
    <message>
        <source>Counter %1</source>
        <translation>Счётчик %1</translation>
    </message>
</context>
<context>
    <name>Acq::MBXCrateSyncConfig</name>
    <message>
        <source>Constant low</source>
        <translation>Постоянный низкий уровень</translation>
    </message>
    <message>
        <source>Constant high</source>
        <translation>Постоянный высокий уровень</translation>
    </message>
    <message>
        <source>DIGIN1 state</source>
        <translation>Состояние DIGIN1</translation>
    </message>
    <message>
        <source>DIGIN2 state</source>
        <translation>Состояние DIGIN2</translation>
    </message>
    <message>
        <source>START marks</source>
        <translation>Метки START</translation>
    </message>
    <message>
        <source>SECOND marks</source>
        <translation>Метки SECOND</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Single shot on start</source>
        <translation>Однократно при запуске</translation>
    </message>
    <message>
        <source>DIGIN1 rising edge</source>
        <translation>Фронт DIGIN1</translation>
    </message>
    <message>
        <source>DIGIN1 falling edge</source>
        <translation>Спад DIGIN1</translation>
    </message>
    <message>
        <source>DIGIN2 rising edge</source>
        <translation>Фронт DIGIN2</translation>
    </message>
    <message>
        <source>DIGIN2 falling edge</source>
        <translation>Спад DIGIN2</translation>
    </message>
    <message>
        <source>Periodic timer</source>
        <translation>Периодический таймер</translation>
    </message>
</context>
<context>
    <name>Acq::MBXModule</name>
    <message>
        <source>Process data error</source>
        <translation>Ошибка обработки данных</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Слот %1</translation>
    </message>
    <message>
        <source>Data receive error</source>
        <translation>Ошибка приёма данных</translation>
    </message>
</context>
<context>
    <name>Acq::MBXModuleRef</name>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
</context>
<context>
    <name>Acq::MBXServiceRef</name>
    <message>
        <source>local</source>
        <translation>локальный</translation>
    </message>
    <message>
        <source>mbxd Service</source>
        <translation>Служба mbxd</translation>
    </message>
</context>
<context>
    <name>Acq::MBXSyncMarkTypes</name>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>SECOND</source>
        <translation>SECOND</translation>
    </message>
</context>
<context>
    <name>Acq::SP40</name>
    <message>
        <source>Channel 1</source>
        <translation>Канал 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Канал 2</translation>
    </message>
</context>
<context>
    <name>Acq::StdErrors</name>
    <message>
        <source>Data sending in progress. No free space for new data</source>
        <translation>Идёт передача данных. Нет свободного места для новых данных</translation>
    </message>
    <message>
        <source>Output generation already running</source>
        <translation>Генерация вывода уже запущена</translation>
    </message>
    <message>
        <source>Output signal requires too many points</source>
        <translation>Выходной сигнал требует слишком много точек</translation>
    </message>
    <message>
        <source>Invalid configuration type</source>
        <translation>Неверный тип конфигурации</translation>
    </message>
    <message>
        <source>Unsupported synchronous output generation mode</source>
        <translation>Неподдерживаемый режим синхронной генерации вывода</translation>
    </message>
    <message>
        <source>Specified device was diconnected</source>
        <translation>Указанное устройство было отключено</translation>
    </message>
    <message>
        <source>No one channel is enabled</source>
        <translation>Не разрешён ни один канал</translation>
    </message>
    <message>
        <source>Specified signal type is not supported in current mode</source>
        <translation>Указанный тип сигнала не поддерживается в текущем режиме</translation>
    </message>
    <message>
        <source>TEDS Node is found but TEDS chip is not supported by software (family 0x%1)</source>
        <translation>Найден узел TEDS, но микросхема TEDS не поддерживается программой (семейство 0x%1)</translation>
    </message>
    <message>
        <source>Specified device channel is not in TEDS data access mode</source>
        <translation>Указанный канал устройства не в режиме доступа к данным TEDS</translation>
    </message>
    <message>
        <source>Specified invalid tare operation</source>
        <translation>Указана неверная операция тарировки</translation>
    </message>
    <message>
        <source>Specified invalid tare point</source>
        <translation>Указана неверная точка тарировки</translation>
    </message>
    <message>
        <source>Invalid operation for current output generation state</source>
        <translation>Недопустимая операция для текущего состояния генерации вывода</translation>
    </message>
    <message>
        <source>Generation start waiting timeout</source>
        <translation>Истекло время ожидания запуска генерации</translation>
    </message>
    <message>
        <source>Requested feature is not supported</source>
        <translation>Запрошенная функция не поддерживается</translation>
    </message>
    <message>
        <source>Output signal frequency must be above zero</source>
        <translation>Частота выходного сигнала должна быть больше нуля</translation>
    </message>
</context>
<context>
    <name>Acq::Units::Groups</name>
    <message>
        <source>k</source>
        <translation>к</translation>
    </message>
    <message>
        <source>kilo</source>
        <translation>кило</translation>
    </message>
    <message>
        <source>M</source>
        <comment>mega</comment>
        <translation>М</translation>
    </message>
    <message>
        <source>mega</source>
        <translation>мега</translation>
    </message>
    <message>
        <source>G</source>
        <translation>Г</translation>
    </message>
    <message>
        <source>giga</source>
        <translation>гига</translation>
    </message>
    <message>
        <source>M</source>
        <comment>month</comment>
        <translation>мес</translation>
    </message>
    <message>
        <source>m</source>
        <comment>metre</comment>
        <translation>м</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напряжение</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>volt</source>
        <translation>вольт</translation>
    </message>
    <message>
        <source>volts</source>
        <translation>вольт</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>мВ</translation>
    </message>
    <message>
        <source>millivolt</source>
        <translation>милливольт</translation>
    </message>
    <message>
        <source>millivolts</source>
        <translation>милливольт</translation>
    </message>
    <message>
        <source>µV</source>
        <translation>мкВ</translation>
    </message>
    <message>
        <source>uV</source>
        <translation>uV</translation>
    </message>
    <message>
        <source>microvolt</source>
        <translation>микровольт</translation>
    </message>
    <message>
        <source>microvolts</source>
        <translation>микровольт</translation>
    </message>
    <message>
        <source>kV</source>
        <translation>кВ</translation>
    </message>
    <message>
        <source>kilovolt</source>
        <translation>киловольт</translation>
    </message>
    <message>
        <source>kilovolts</source>
        <translation>киловольт</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Ток</translation>
    </message>
    <message>
        <source>A</source>
        <translation>А</translation>
    </message>
    <message>
        <source>ampere</source>
        <translation>ампер</translation>
    </message>
    <message>
        <source>amperes</source>
        <translation>ампер</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>мА</translation>
    </message>
    <message>
        <source>milliampere</source>
        <translation>миллиампер</translation>
    </message>
    <message>
        <source>milliamperes</source>
        <translation>миллиампер</translation>
    </message>
    <message>
        <source>µA</source>
        <translation>мкА</translation>
    </message>
    <message>
        <source>uA</source>
        <translation>uA</translation>
    </message>
    <message>
        <source>microampere</source>
        <translation>микроампер</translation>
    </message>
    <message>
        <source>microamperes</source>
        <translation>микроампер</translation>
    </message>
    <message>
        <source>kA</source>
        <translation>кА</translation>
    </message>
    <message>
        <source>kiloampere</source>
        <translation>килоампер</translation>
    </message>
    <message>
        <source>kiloamperes</source>
        <translation>килоампер</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>Сопротивление</translation>
    </message>
    <message>
        <source>Ω</source>
        <translation>Ом</translation>
    </message>
    <message>
        <source>Ohm</source>
        <translation>Ohm</translation>
    </message>
    <message>
        <source>ohm</source>
        <translation>ом</translation>
    </message>
    <message>
        <source>ohms</source>
        <translation>ом</translation>
    </message>
    <message>
        <source>kΩ</source>
        <translation>кОм</translation>
    </message>
    <message>
        <source>kOhm</source>
        <translation>kOhm</translation>
    </message>
    <message>
        <source>kiloohm</source>
        <translation>килоом</translation>
    </message>
    <message>
        <source>kiloohms</source>
        <translation>килоом</translation>
    </message>
    <message>
        <source>MΩ</source>
        <translation>МОм</translation>
    </message>
    <message>
        <source>MOhm</source>
        <translation>MOhm</translation>
    </message>
    <message>
        <source>megaohm</source>
        <translation>мегаом</translation>
    </message>
    <message>
        <source>megaohms</source>
        <translation>мегаом</translation>
    </message>
    <message>
        <source>GΩ</source>
        <translation>ГОм</translation>
    </message>
    <message>
        <source>GOhm</source>
        <translation>GOhm</translation>
    </message>
    <message>
        <source>gigaohm</source>
        <translation>гигаом</translation>
    </message>
    <message>
        <source>gigaohms</source>
        <translation>гигаом</translation>
    </message>
    <message>
        <source>mΩ</source>
        <translation>мОм</translation>
    </message>
    <message>
        <source>mOhm</source>
        <translation>mOhm</translation>
    </message>
    <message>
        <source>milliohm</source>
        <translation>миллиом</translation>
    </message>
    <message>
        <source>milliohms</source>
        <translation>миллиом</translation>
    </message>
    <message>
        <source>µΩ</source>
        <translation>мкОм</translation>
    </message>
    <message>
        <source>uOhm</source>
        <translation>uOhm</translation>
    </message>
    <message>
        <source>microohm</source>
        <translation>микроом</translation>
    </message>
    <message>
        <source>microohms</source>
        <translation>микроом</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Мощность</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>watt</source>
        <translation>ватт</translation>
    </message>
    <message>
        <source>watts</source>
        <translation>ватт</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>кВт</translation>
    </message>
    <message>
        <source>kilowatt</source>
        <translation>киловатт</translation>
    </message>
    <message>
        <source>kilowatts</source>
        <translation>киловатт</translation>
    </message>
    <message>
        <source>MW</source>
        <translation>МВт</translation>
    </message>
    <message>
        <source>megawatt</source>
        <translation>мегаватт</translation>
    </message>
    <message>
        <source>megawatts</source>
        <translation>мегаватт</translation>
    </message>
    <message>
        <source>kgf⋅m/s</source>
        <translation>кгс⋅м/с</translation>
    </message>
    <message>
        <source>kilogram-force-metre per second</source>
        <translation>килограмм-сила-метр в секунду</translation>
    </message>
    <message>
        <source>kilogram-force-metres per second</source>
        <translation>килограмм-сила-метров в секунду</translation>
    </message>
    <message>
        <source>erg/s</source>
        <translation>эрг/с</translation>
    </message>
    <message>
        <source>erg per second</source>
        <translation>эрг в секунду</translation>
    </message>
    <message>
        <source>ergs per second</source>
        <translation>эргов в секунду</translation>
    </message>
    <message>
        <source>cal/s</source>
        <translation>кал/с</translation>
    </message>
    <message>
        <source>calorie per second</source>
        <translation>калория в секунду</translation>
    </message>
    <message>
        <source>calories per second</source>
        <translation>калорий в секунду</translation>
    </message>
    <message>
        <source>kcal/s</source>
        <translation>ккал/с</translation>
    </message>
    <message>
        <source>kilocalorie per second</source>
        <translation>килокалория в секунду</translation>
    </message>
    <message>
        <source>kilocalories per second</source>
        <translation>килокалорий в секунду</translation>
    </message>
    <message>
        <source>V⋅A</source>
        <translation>В⋅А</translation>
    </message>
    <message>
        <source>volt-ampere</source>
        <translation>вольт-ампер</translation>
    </message>
    <message>
        <source>volt-amperes</source>
        <translation>вольт-ампер</translation>
    </message>
    <message>
        <source>kV⋅A</source>
        <translation>кВ⋅А</translation>
    </message>
    <message>
        <source>kilovolt-ampere</source>
        <translation>киловольт-ампер</translation>
    </message>
    <message>
        <source>kilovolt-amperes</source>
        <translation>киловольт-ампер</translation>
    </message>
    <message>
        <source>MV⋅A</source>
        <translation>МВ⋅А</translation>
    </message>
    <message>
        <source>megavolt-ampere</source>
        <translation>мегавольт-ампер</translation>
    </message>
    <message>
        <source>megavolt-amperes</source>
        <translation>мегавольт-ампер</translation>
    </message>
    <message>
        <source>var</source>
        <translation>вар</translation>
    </message>
    <message>
        <source>volt-ampere reactive</source>
        <translation>вольт-ампер реактивный</translation>
    </message>
    <message>
        <source>volt-amperes reactive</source>
        <translation>вольт-ампер реактивных</translation>
    </message>
    <message>
        <source>kvar</source>
        <translation>квар</translation>
    </message>
    <message>
        <source>kilovolt-ampere reactive</source>
        <translation>киловольт-ампер реактивный</translation>
    </message>
    <message>
        <source>kilovolt-amperes reactive</source>
        <translation>киловольт-ампер реактивных</translation>
    </message>
    <message>
        <source>Mvar</source>
        <translation>Мвар</translation>
    </message>
    <message>
        <source>megvolt-ampere reactive</source>
        <translation>мегавольт-ампер реактивный</translation>
    </message>
    <message>
        <source>megavolt-amperes reactive</source>
        <translation>мегавольт-ампер реактивных</translation>
    </message>
    <message>
        <source>Electric Charge</source>
        <translation>Электрический заряд</translation>
    </message>
    <message>
        <source>C</source>
        <translation>Кл</translation>
    </message>
    <message>
        <source>coulomb</source>
        <translation>кулон</translation>
    </message>
    <message>
        <source>coulombs</source>
        <translation>кулон</translation>
    </message>
    <message>
        <source>pC</source>
        <translation>пКл</translation>
    </message>
    <message>
        <source>picocoulomb</source>
        <translation>пикокулон</translation>
    </message>
    <message>
        <source>picocoulombs</source>
        <translation>пикокулон</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>K</source>
        <translation>К</translation>
    </message>
    <message>
        <source>kelvin</source>
        <translation>кельвин</translation>
    </message>
    <message>
        <source>kelvins</source>
        <translation>кельвинов</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>degree Celsius</source>
        <translation>градус Цельсия</translation>
    </message>
    <message>
        <source>degrees Celsius</source>
        <translation>градусов Цельсия</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>degree Fahrenheit</source>
        <translation>градус Фаренгейта</translation>
    </message>
    <message>
        <source>degrees Fahrenheit</source>
        <translation>градусов Фаренгейта</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Сила</translation>
    </message>
    <message>
        <source>N</source>
        <translation>Н</translation>
    </message>
    <message>
        <source>newton</source>
        <translation>ньютон</translation>
    </message>
    <message>
        <source>newtons</source>
        <translation>ньютонов</translation>
    </message>
    <message>
        <source>kN</source>
        <translation>кН</translation>
    </message>
    <message>
        <source>kilonewton</source>
        <translation>килоньютон</translation>
    </message>
    <message>
        <source>kilonewtons</source>
        <translation>килоньютонов</translation>
    </message>
    <message>
        <source>kgf</source>
        <translation>кгс</translation>
    </message>
    <message>
        <source>kilogram-force</source>
        <translation>килограмм-сила</translation>
    </message>
    <message>
        <source>kilograms-force</source>
        <translation>килограмм-сил</translation>
    </message>
    <message>
        <source>gf</source>
        <translation>гс</translation>
    </message>
    <message>
        <source>gram-force</source>
        <translation>грамм-сила</translation>
    </message>
    <message>
        <source>grams-force</source>
        <translation>грамм-сил</translation>
    </message>
    <message>
        <source>tf</source>
        <translation>тс</translation>
    </message>
    <message>
        <source>tonne-force</source>
        <translation>тонна-сила</translation>
    </message>
    <message>
        <source>tonns-force</source>
        <translation>тонн-сил</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Энергия</translation>
    </message>
    <message>
        <source>J</source>
        <translation>Дж</translation>
    </message>
    <message>
        <source>joule</source>
        <translation>джоуль</translation>
    </message>
    <message>
        <source>joules</source>
        <translation>джоулей</translation>
    </message>
    <message>
        <source>kJ</source>
        <translation>кДж</translation>
    </message>
    <message>
        <source>kilojoule</source>
        <translation>килоджоуль</translation>
    </message>
    <message>
        <source>kilojoules</source>
        <translation>килоджоулей</translation>
    </message>
    <message>
        <source>kgf·m</source>
        <translation>кгс·м</translation>
    </message>
    <message>
        <source>kilogram-force-metre</source>
        <translation>килограмм-сила-метр</translation>
    </message>
    <message>
        <source>kilogram-force-metres</source>
        <translation>килограмм-сила-метров</translation>
    </message>
    <message>
        <source>erg</source>
        <translation>эрг</translation>
    </message>
    <message>
        <source>ergs</source>
        <translation>эргов</translation>
    </message>
    <message>
        <source>cal</source>
        <translation>кал</translation>
    </message>
    <message>
        <source>calorie</source>
        <translation>калория</translation>
    </message>
    <message>
        <source>calories</source>
        <translation>калорий</translation>
    </message>
    <message>
        <source>kcal</source>
        <translation>ккал</translation>
    </message>
    <message>
        <source>kilocalorie</source>
        <translation>килокалория</translation>
    </message>
    <message>
        <source>kilocalories</source>
        <translation>килокалорий</translation>
    </message>
    <message>
        <source>Wh</source>
        <translation>Вт·ч</translation>
    </message>
    <message>
        <source>watt-hour</source>
        <translation>ватт-час</translation>
    </message>
    <message>
        <source>watt-hours</source>
        <translation>ватт-часов</translation>
    </message>
    <message>
        <source>kWh</source>
        <translation>кВт·ч</translation>
    </message>
    <message>
        <source>kilowatt-hour</source>
        <translation>киловатт-час</translation>
    </message>
    <message>
        <source>kilowatt-hours</source>
        <translation>киловатт-часов</translation>
    </message>
    <message>
        <source>MWh</source>
        <translation>МВт·ч</translation>
    </message>
    <message>
        <source>megawatt-hour</source>
        <translation>мегаватт-час</translation>
    </message>
    <message>
        <source>megawatt-hours</source>
        <translation>мегаватт-часов</translation>
    </message>
    <message>
        <source>V⋅A⋅h</source>
        <translation>В⋅А⋅ч</translation>
    </message>
    <message>
        <source>volt-ampere-hour</source>
        <translation>вольт-ампер-час</translation>
    </message>
    <message>
        <source>volt-ampere-hours</source>
        <translation>вольт-ампер-часов</translation>
    </message>
    <message>
        <source>kV⋅A⋅h</source>
        <translation>кВ⋅А⋅ч</translation>
    </message>
    <message>
        <source>kilovolt-ampere-hour</source>
        <translation>киловольт-ампер-час</translation>
    </message>
    <message>
        <source>kilovolt-ampere-hours</source>
        <translation>киловольт-ампер-часов</translation>
    </message>
    <message>
        <source>MV⋅A⋅h</source>
        <translation>МВ⋅А⋅ч</translation>
    </message>
    <message>
        <source>megavolt-ampere-hour</source>
        <translation>мегавольт-ампер-час</translation>
    </message>
    <message>
        <source>megavolt-ampere-hours</source>
        <translation>мегавольт-ампер-часов</translation>
    </message>
    <message>
        <source>var⋅h</source>
        <translation>вар⋅ч</translation>
    </message>
    <message>
        <source>volt-ampere reactive-hour</source>
        <translation>вольт-ампер реактивный-час</translation>
    </message>
    <message>
        <source>volt-ampere reactive-hours</source>
        <translation>вольт-ампер реактивных-часов</translation>
    </message>
    <message>
        <source>kvar⋅h</source>
        <translation>квар⋅ч</translation>
    </message>
    <message>
        <source>kilovolt-ampere reactive-hour</source>
        <translation>киловольт-ампер реактивный-час</translation>
    </message>
    <message>
        <source>kilovolt-ampere reactive-hours</source>
        <translation>киловольт-ампер реактивных-часов</translation>
    </message>
    <message>
        <source>Mvar⋅h</source>
        <translation>Мвар⋅ч</translation>
    </message>
    <message>
        <source>megavolt-ampere reactive-hour</source>
        <translation>мегавольт-ампер реактивный-час</translation>
    </message>
    <message>
        <source>megavolt-ampere reactive-hours</source>
        <translation>мегавольт-ампер реактивных-часов</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>second</source>
        <translation>секунда</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>секунд</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>миллисекунда</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>миллисекунд</translation>
    </message>
    <message>
        <source>µs</source>
        <translation>мкс</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>microsecond</source>
        <translation>микросекунда</translation>
    </message>
    <message>
        <source>microseconds</source>
        <translation>микросекунд</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>нс</translation>
    </message>
    <message>
        <source>nanosecond</source>
        <translation>наносекунда</translation>
    </message>
    <message>
        <source>nanoseconds</source>
        <translation>наносекунд</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>минута</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>минут</translation>
    </message>
    <message>
        <source>h</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>час</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>часов</translation>
    </message>
    <message>
        <source>d</source>
        <translation>сут</translation>
    </message>
    <message>
        <source>day</source>
        <translation>сутки</translation>
    </message>
    <message>
        <source>days</source>
        <translation>суток</translation>
    </message>
    <message>
        <source>w</source>
        <translation>нед</translation>
    </message>
    <message>
        <source>week</source>
        <translation>неделя</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>недель</translation>
    </message>
    <message>
        <source>month</source>
        <translation>месяц</translation>
    </message>
    <message>
        <source>months</source>
        <translation>месяцев</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>год</translation>
    </message>
    <message>
        <source>year</source>
        <translation>год</translation>
    </message>
    <message>
        <source>years</source>
        <translation>лет</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>hertz</source>
        <translation>герц</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>кГц</translation>
    </message>
    <message>
        <source>kiloherz</source>
        <translation>килогерц</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>МГц</translation>
    </message>
    <message>
        <source>megaherz</source>
        <translation>мегагерц</translation>
    </message>
    <message>
        <source>Rotational Speed</source>
        <translation>Частота вращения</translation>
    </message>
    <message>
        <source>rpm</source>
        <translation>об/мин</translation>
    </message>
    <message>
        <source>revolutions per minute</source>
        <translation>оборотов в минуту</translation>
    </message>
    <message>
        <source>rps</source>
        <translation>об/с</translation>
    </message>
    <message>
        <source>revolutions per second</source>
        <translation>оборотов в секунду</translation>
    </message>
    <message>
        <source>rad/s</source>
        <translation>рад/с</translation>
    </message>
    <message>
        <source>radian per second</source>
        <translation>радиан в секунду</translation>
    </message>
    <message>
        <source>radians per second</source>
        <translation>радиан в секунду</translation>
    </message>
    <message>
        <source>Displacement</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>metre</source>
        <translation>метр</translation>
    </message>
    <message>
        <source>metres</source>
        <translation>метров</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>centimetre</source>
        <translation>сантиметр</translation>
    </message>
    <message>
        <source>centimetres</source>
        <translation>сантиметров</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>millimetre</source>
        <translation>миллиметр</translation>
    </message>
    <message>
        <source>millimetres</source>
        <translation>миллиметров</translation>
    </message>
    <message>
        <source>µm</source>
        <translation>мкм</translation>
    </message>
    <message>
        <source>um</source>
        <translation>um</translation>
    </message>
    <message>
        <source>micrometre</source>
        <translation>микрометр</translation>
    </message>
    <message>
        <source>micrometres</source>
        <translation>микрометров</translation>
    </message>
    <message>
        <source>nm</source>
        <translation>нм</translation>
    </message>
    <message>
        <source>nanometre</source>
        <translation>нанометр</translation>
    </message>
    <message>
        <source>nanometres</source>
        <translation>нанометров</translation>
    </message>
    <message>
        <source>km</source>
        <translation>км</translation>
    </message>
    <message>
        <source>kilometre</source>
        <translation>километр</translation>
    </message>
    <message>
        <source>kilometres</source>
        <translation>километров</translation>
    </message>
    <message>
        <source>″</source>
        <translation>″</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюймов</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>metre per second</source>
        <translation>метр в секунду</translation>
    </message>
    <message>
        <source>metres per second</source>
        <translation>метров в секунду</translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation>см/с</translation>
    </message>
    <message>
        <source>centimetre per second</source>
        <translation>сантиметр в секунду</translation>
    </message>
    <message>
        <source>centimetres per second</source>
        <translation>сантиметров в секунду</translation>
    </message>
    <message>
        <source>mm/s</source>
        <translation>мм/с</translation>
    </message>
    <message>
        <source>millimetre per second</source>
        <translation>миллиметр в секунду</translation>
    </message>
    <message>
        <source>millimetres per second</source>
        <translation>миллиметров в секунду</translation>
    </message>
    <message>
        <source>µm/s</source>
        <translation>мкм/с</translation>
    </message>
    <message>
        <source>um/s</source>
        <translation>um/s</translation>
    </message>
    <message>
        <source>micrometre per second</source>
        <translation>микрометр в секунду</translation>
    </message>
    <message>
        <source>micrometres per second</source>
        <translation>микрометров в секунду</translation>
    </message>
    <message>
        <source>in/s</source>
        <translation>дюйм/с</translation>
    </message>
    <message>
        <source>inch per second</source>
        <translation>дюйм в секунду</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>км/ч</translation>
    </message>
    <message>
        <source>kilometre per hour</source>
        <translation>километр в час</translation>
    </message>
    <message>
        <source>kilometres per hour</source>
        <translation>километров в час</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Ускорение</translation>
    </message>
    <message>
        <source>m/s²</source>
        <translation>м/с²</translation>
    </message>
    <message>
        <source>m/s^2</source>
        <translation>m/s^2</translation>
    </message>
    <message>
        <source>metre per second squared</source>
        <translation>метр на секунду в квадрате</translation>
    </message>
    <message>
        <source>metres per second squared</source>
        <translation>метров на секунду в квадрате</translation>
    </message>
    <message>
        <source>mm/s²</source>
        <translation>мм/с²</translation>
    </message>
    <message>
        <source>mm/s^2</source>
        <translation>mm/s^2</translation>
    </message>
    <message>
        <source>millimetre per second squared</source>
        <translation>миллиметр на секунду в квадрате</translation>
    </message>
    <message>
        <source>millimetres per second squared</source>
        <translation>миллиметров на секунду в квадрате</translation>
    </message>
    <message>
        <source>g</source>
        <translation>g</translation>
    </message>
    <message>
        <source>gravity</source>
        <translation>ускорение свободного падения</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Масса</translation>
    </message>
    <message>
        <source>gram</source>
        <translation>грамм</translation>
    </message>
    <message>
        <source>grams</source>
        <translation>граммов</translation>
    </message>
    <message>
        <source>mg</source>
        <translation>мг</translation>
    </message>
    <message>
        <source>milligram</source>
        <translation>миллиграмм</translation>
    </message>
    <message>
        <source>milligrams</source>
        <translation>миллиграммов</translation>
    </message>
    <message>
        <source>µg</source>
        <translation>мкг</translation>
    </message>
    <message>
        <source>microgram</source>
        <translation>микрограмм</translation>
    </message>
    <message>
        <source>micrograms</source>
        <translation>микрограммов</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>kilogram</source>
        <translation>килограмм</translation>
    </message>
    <message>
        <source>kilograms</source>
        <translation>килограммов</translation>
    </message>
    <message>
        <source>t</source>
        <translation>т</translation>
    </message>
    <message>
        <source>tonne</source>
        <translation>тонна</translation>
    </message>
    <message>
        <source>tonns</source>
        <translation>тонн</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>Pa</source>
        <translation>Па</translation>
    </message>
    <message>
        <source>pascal</source>
        <translation>паскаль</translation>
    </message>
    <message>
        <source>pascals</source>
        <translation>паскалей</translation>
    </message>
    <message>
        <source>hPa</source>
        <translation>гПа</translation>
    </message>
    <message>
        <source>hectopascal</source>
        <translation>гектопаскаль</translation>
    </message>
    <message>
        <source>hectopascals</source>
        <translation>гектопаскалей</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
    <message>
        <source>kilopascal</source>
        <translation>килопаскаль</translation>
    </message>
    <message>
        <source>kilopascals</source>
        <translation>килопаскалей</translation>
    </message>
    <message>
        <source>MPa</source>
        <translation>МПа</translation>
    </message>
    <message>
        <source>megapascal</source>
        <translation>мегапаскаль</translation>
    </message>
    <message>
        <source>megapascals</source>
        <translation>мегапаскалей</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>бар</translation>
    </message>
    <message>
        <source>bars</source>
        <translation>бар</translation>
    </message>
    <message>
        <source>mbar</source>
        <translation>мбар</translation>
    </message>
    <message>
        <source>milibar</source>
        <translation>миллибар</translation>
    </message>
    <message>
        <source>milibars</source>
        <translation>миллибар</translation>
    </message>
    <message>
        <source>at</source>
        <translation>ат</translation>
    </message>
    <message>
        <source>technical atmosphere</source>
        <translation>техническая атмосфера</translation>
    </message>
    <message>
        <source>technical atmospheres</source>
        <translation>технических атмосфер</translation>
    </message>
    <message>
        <source>ata</source>
        <translation>ата</translation>
    </message>
    <message>
        <source>technical atmosphere (absolute)</source>
        <translation>техническая атмосфера (абсолютная)</translation>
    </message>
    <message>
        <source>technical atmospheres (absolute)</source>
        <translation>технических атмосфер (абсолютных)</translation>
    </message>
    <message>
        <source>atg</source>
        <translation>ати</translation>
    </message>
    <message>
        <source>technical atmosphere (gauge)</source>
        <translation>техническая атмосфера (избыточная)</translation>
    </message>
    <message>
        <source>technical atmospheres (gauge)</source>
        <translation>технических атмосфер (избыточных)</translation>
    </message>
    <message>
        <source>atm</source>
        <translation>атм</translation>
    </message>
    <message>
        <source>standard atmosphere</source>
        <translation>физическая атмосфера</translation>
    </message>
    <message>
        <source>standard atmospheres</source>
        <translation>физических атмосфер</translation>
    </message>
    <message>
        <source>kgf/cm²</source>
        <translation>кгс/см²</translation>
    </message>
    <message>
        <source>kgf/cm^2</source>
        <translation>kgf/cm^2</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter</source>
        <translation>килограмм-сила на квадратный сантиметр</translation>
    </message>
    <message>
        <source>kilograms-force per square centimeter</source>
        <translation>килограмм-сил на квадратный сантиметр</translation>
    </message>
    <message>
        <source>kgf/m²</source>
        <translation>кгс/м²</translation>
    </message>
    <message>
        <source>kgf/m^2</source>
        <translation>kgf/m^2</translation>
    </message>
    <message>
        <source>kilogram-force per square meter</source>
        <translation>килограмм-сила на квадратный метр</translation>
    </message>
    <message>
        <source>kilograms-force per square meter</source>
        <translation>килограмм-сил на квадратный метр</translation>
    </message>
    <message>
        <source>psi</source>
        <translation>psi</translation>
    </message>
    <message>
        <source>pound-force per square inch</source>
        <translation>фунт-сила на квадратный дюйм</translation>
    </message>
    <message>
        <source>pounds-force per square inch</source>
        <translation>фунт-сил на квадратный дюйм</translation>
    </message>
    <message>
        <source>psia</source>
        <translation>psia</translation>
    </message>
    <message>
        <source>pound-force per square inch (absolute)</source>
        <translation>фунт-сила на квадратный дюйм (абсолютное)</translation>
    </message>
    <message>
        <source>pounds-force per square inch (absolute)</source>
        <translation>фунт-сил на квадратный дюйм (абсолютное)</translation>
    </message>
    <message>
        <source>psig</source>
        <translation>psig</translation>
    </message>
    <message>
        <source>pound-force per square inch (gauge)</source>
        <translation>фунт-сила на квадратный дюйм (избыточное)</translation>
    </message>
    <message>
        <source>pounds-force per square inch (gauge)</source>
        <translation>фунт-сил на квадратный дюйм (избыточное)</translation>
    </message>
    <message>
        <source>mm Hg</source>
        <translation>мм рт. ст.</translation>
    </message>
    <message>
        <source>millimetre of mercury</source>
        <translation>миллиметр ртутного столба</translation>
    </message>
    <message>
        <source>millimetres of mercury</source>
        <translation>миллиметров ртутного столба</translation>
    </message>
    <message>
        <source>mmwg</source>
        <translation>мм вод. ст.</translation>
    </message>
    <message>
        <source>millimetre of water</source>
        <translation>миллиметр водяного столба</translation>
    </message>
    <message>
        <source>millimeters, water gauge</source>
        <translation>миллиметров водяного столба</translation>
    </message>
    <message>
        <source>Pressure impulse</source>
        <translation>Импульс давления</translation>
    </message>
    <message>
        <source>Pa·s</source>
        <translation>Па·с</translation>
    </message>
    <message>
        <source>pascal-second</source>
        <translation>паскаль-секунда</translation>
    </message>
    <message>
        <source>pascal-seconds</source>
        <translation>паскаль-секунд</translation>
    </message>
    <message>
        <source>Pa·ms</source>
        <translation>Па·мс</translation>
    </message>
    <message>
        <source>pascal-millisecond</source>
        <translation>паскаль-миллисекунда</translation>
    </message>
    <message>
        <source>pascal-milliseconds</source>
        <translation>паскаль-миллисекунд</translation>
    </message>
    <message>
        <source>Pa·min</source>
        <translation>Па·мин</translation>
    </message>
    <message>
        <source>pascal-minute</source>
        <translation>паскаль-минута</translation>
    </message>
    <message>
        <source>pascal-minutes</source>
        <translation>паскаль-минут</translation>
    </message>
    <message>
        <source>bar·s</source>
        <translation>бар·с</translation>
    </message>
    <message>
        <source>bar-second</source>
        <translation>бар-секунда</translation>
    </message>
    <message>
        <source>bar-seconds</source>
        <translation>бар-секунд</translation>
    </message>
    <message>
        <source>bar·ms</source>
        <translation>бар·мс</translation>
    </message>
    <message>
        <source>bar-millisecond</source>
        <translation>бар-миллисекунда</translation>
    </message>
    <message>
        <source>bar-milliseconds</source>
        <translation>бар-миллисекунд</translation>
    </message>
    <message>
        <source>bar·min</source>
        <translation>бар·мин</translation>
    </message>
    <message>
        <source>bar-minute</source>
        <translation>бар-минута</translation>
    </message>
    <message>
        <source>bar-minutes</source>
        <translation>бар-минут</translation>
    </message>
    <message>
        <source>at·s</source>
        <translation>ат·с</translation>
    </message>
    <message>
        <source>technical atmosphere-second</source>
        <translation>техническая атмосфера-секунда</translation>
    </message>
    <message>
        <source>technical atmosphere-seconds</source>
        <translation>технических атмосфер-секунд</translation>
    </message>
    <message>
        <source>at·ms</source>
        <translation>ат·мс</translation>
    </message>
    <message>
        <source>technical atmosphere-millisecond</source>
        <translation>техническая атмосфера-миллисекунда</translation>
    </message>
    <message>
        <source>technical atmosphere-milliseconds</source>
        <translation>технических атмосфер-миллисекунд</translation>
    </message>
    <message>
        <source>at·min</source>
        <translation>ат·мин</translation>
    </message>
    <message>
        <source>technical atmosphere-minute</source>
        <translation>техническая атмосфера-минута</translation>
    </message>
    <message>
        <source>technical atmosphere-minutes</source>
        <translation>технических атмосфер-минут</translation>
    </message>
    <message>
        <source>ata·s</source>
        <translation>ата·с</translation>
    </message>
    <message>
        <source>technical atmosphere-second (absolute)</source>
        <translation>техническая атмосфера-секунда (абсолютная)</translation>
    </message>
    <message>
        <source>technical atmosphere-seconds (absolute)</source>
        <translation>технических атмосфер-секунд (абсолютных)</translation>
    </message>
    <message>
        <source>ata·ms</source>
        <translation>ата·мс</translation>
    </message>
    <message>
        <source>technical atmosphere-millisecond (absolute)</source>
        <translation>техническая атмосфера-миллисекунда (абсолютная)</translation>
    </message>
    <message>
        <source>technical atmosphere-milliseconds (absolute)</source>
        <translation>технических атмосфер-миллисекунд (абсолютных)</translation>
    </message>
    <message>
        <source>ata·min</source>
        <translation>ата·мин</translation>
    </message>
    <message>
        <source>technical atmosphere-minute (absolute)</source>
        <translation>техническая атмосфера-минута (абсолютная)</translation>
    </message>
    <message>
        <source>technical atmosphere-minutes (absolute)</source>
        <translation>технических атмосфер-минут (абсолютных)</translation>
    </message>
    <message>
        <source>atg·s</source>
        <translation>ати·с</translation>
    </message>
    <message>
        <source>technical atmosphere-second (gauge)</source>
        <translation>техническая атмосфера-секунда (избыточная)</translation>
    </message>
    <message>
        <source>technical atmosphere-seconds (gauge)</source>
        <translation>технических атмосфер-секунд (избыточных)</translation>
    </message>
    <message>
        <source>atg·ms</source>
        <translation>ати·мс</translation>
    </message>
    <message>
        <source>technical atmosphere-millisecond (gauge)</source>
        <translation>техническая атмосфера-миллисекунда (избыточная)</translation>
    </message>
    <message>
        <source>technical atmosphere-milliseconds (gauge)</source>
        <translation>технических атмосфер-миллисекунд (избыточных)</translation>
    </message>
    <message>
        <source>atg·min</source>
        <translation>ати·мин</translation>
    </message>
    <message>
        <source>technical atmosphere-minute (gauge)</source>
        <translation>техническая атмосфера-минута (избыточная)</translation>
    </message>
    <message>
        <source>technical atmosphere-minutes (gauge)</source>
        <translation>технических атмосфер-минут (избыточных)</translation>
    </message>
    <message>
        <source>atm·s</source>
        <translation>атм·с</translation>
    </message>
    <message>
        <source>standard atmosphere-second</source>
        <translation>физическая атмосфера-секунда</translation>
    </message>
    <message>
        <source>standard atmosphere-seconds</source>
        <translation>физических атмосфер-секунд</translation>
    </message>
    <message>
        <source>atm·ms</source>
        <translation>атм·мс</translation>
    </message>
    <message>
        <source>standard atmosphere-millisecond</source>
        <translation>физическая атмосфера-миллисекунда</translation>
    </message>
    <message>
        <source>standard atmosphere-milliseconds</source>
        <translation>физических атмосфер-миллисекунд</translation>
    </message>
    <message>
        <source>atm·min</source>
        <translation>атм·мин</translation>
    </message>
    <message>
        <source>standard atmosphere-minute</source>
        <translation>физическая атмосфера-минута</translation>
    </message>
    <message>
        <source>standard atmosphere-minutes</source>
        <translation>физических атмосфер-минут</translation>
    </message>
    <message>
        <source>mm Hg·s</source>
        <translation>мм рт. ст.·с</translation>
    </message>
    <message>
        <source>millimetre of mercury-second</source>
        <translation>миллиметр ртутного столба-секунда</translation>
    </message>
    <message>
        <source>millimetre of mercury-seconds</source>
        <translation>миллиметр ртутного столба-секунд</translation>
    </message>
    <message>
        <source>mm Hg·ms</source>
        <translation>мм рт. ст.·мс</translation>
    </message>
    <message>
        <source>millimetre of mercury-millisecond</source>
        <translation>миллиметр ртутного столба-миллисекунда</translation>
    </message>
    <message>
        <source>millimetre of mercury-milliseconds</source>
        <translation>миллиметр ртутного столба-миллисекунд</translation>
    </message>
    <message>
        <source>mm Hg·min</source>
        <translation>мм рт. ст.·мин</translation>
    </message>
    <message>
        <source>millimetre of mercury-minute</source>
        <translation>миллиметр ртутного столба-минута</translation>
    </message>
    <message>
        <source>millimetre of mercury-minutes</source>
        <translation>миллиметр ртутного столба-минут</translation>
    </message>
    <message>
        <source>kgf/cm²·s</source>
        <translation>кгс/см²·с</translation>
    </message>
    <message>
        <source>kgf/cm^2·s</source>
        <translation>kgf/cm^2·s</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter-second</source>
        <translation>килограмм-сила на квадратный сантиметр-секунда</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter-seconds</source>
        <translation>килограмм-сила на квадратный сантиметр-секунд</translation>
    </message>
    <message>
        <source>kgf/cm²·ms</source>
        <translation>кгс/см²·мс</translation>
    </message>
    <message>
        <source>kgf/cm^2·ms</source>
        <translation>kgf/cm^2·ms</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter-millisecond</source>
        <translation>килограмм-сила на квадратный сантиметр-миллисекунда</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter-milliseconds</source>
        <translation>килограмм-сила на квадратный сантиметр-миллисекунд</translation>
    </message>
    <message>
        <source>kgf/cm²·min</source>
        <translation>кгс/см²·мин</translation>
    </message>
    <message>
        <source>kgf/cm^2·min</source>
        <translation>kgf/cm^2·min</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter-minute</source>
        <translation>килограмм-сила на квадратный сантиметр-минута</translation>
    </message>
    <message>
        <source>kilogram-force per square centimeter-minutes</source>
        <translation>килограмм-сила на квадратный сантиметр-минут</translation>
    </message>
    <message>
        <source>Mass Flow Rate</source>
        <translation>Массовый расход</translation>
    </message>
    <message>
        <source>g/s</source>
        <translation>г/с</translation>
    </message>
    <message>
        <source>gram per second</source>
        <translation>грамм в секунду</translation>
    </message>
    <message>
        <source>grams per second</source>
        <translation>граммов в секунду</translation>
    </message>
    <message>
        <source>mg/s</source>
        <translation>мг/с</translation>
    </message>
    <message>
        <source>milligram per second</source>
        <translation>миллиграмм в секунду</translation>
    </message>
    <message>
        <source>milligrams per second</source>
        <translation>миллиграммов в секунду</translation>
    </message>
    <message>
        <source>kg/s</source>
        <translation>кг/с</translation>
    </message>
    <message>
        <source>kilogram per second</source>
        <translation>килограмм в секунду</translation>
    </message>
    <message>
        <source>kilograms per second</source>
        <translation>килограммов в секунду</translation>
    </message>
    <message>
        <source>kg/min</source>
        <translation>кг/мин</translation>
    </message>
    <message>
        <source>kilogram per minute</source>
        <translation>килограмм в минуту</translation>
    </message>
    <message>
        <source>kilograms per minute</source>
        <translation>килограммов в минуту</translation>
    </message>
    <message>
        <source>kg/h</source>
        <translation>кг/ч</translation>
    </message>
    <message>
        <source>kilogram per hour</source>
        <translation>килограмм в час</translation>
    </message>
    <message>
        <source>kilograms per hour</source>
        <translation>килограммов в час</translation>
    </message>
    <message>
        <source>t/s</source>
        <translation>т/с</translation>
    </message>
    <message>
        <source>tonne per second</source>
        <translation>тонна в секунду</translation>
    </message>
    <message>
        <source>tonns per second</source>
        <translation>тонн в секунду</translation>
    </message>
    <message>
        <source>t/min</source>
        <translation>т/мин</translation>
    </message>
    <message>
        <source>tonne per minute</source>
        <translation>тонна в минуту</translation>
    </message>
    <message>
        <source>tonns per minute</source>
        <translation>тонн в минуту</translation>
    </message>
    <message>
        <source>t/h</source>
        <translation>т/ч</translation>
    </message>
    <message>
        <source>tonne per hour</source>
        <translation>тонна в час</translation>
    </message>
    <message>
        <source>tonns per hour</source>
        <translation>тонн в час</translation>
    </message>
    <message>
        <source>Volumetric Flow Rate</source>
        <translation>Объёмный расход</translation>
    </message>
    <message>
        <source>m³/s</source>
        <translation>м³/с</translation>
    </message>
    <message>
        <source>m^3/s</source>
        <translation>m^3/s</translation>
    </message>
    <message>
        <source>cubic metre per second</source>
        <translation>кубический метр в секунду</translation>
    </message>
    <message>
        <source>cubic metres per second</source>
        <translation>кубических метров в секунду</translation>
    </message>
    <message>
        <source>m³/min</source>
        <translation>м³/мин</translation>
    </message>
    <message>
        <source>m^3/min</source>
        <translation>m^3/min</translation>
    </message>
    <message>
        <source>cubic metre per minute</source>
        <translation>кубический метр в минуту</translation>
    </message>
    <message>
        <source>cubic metres per minute</source>
        <translation>кубических метров в минуту</translation>
    </message>
    <message>
        <source>m³/h</source>
        <translation>м³/ч</translation>
    </message>
    <message>
        <source>m^3/h</source>
        <translation>m^3/h</translation>
    </message>
    <message>
        <source>cubic metre per hour</source>
        <translation>кубический метр в час</translation>
    </message>
    <message>
        <source>cubic metres per hour</source>
        <translation>кубических метров в час</translation>
    </message>
    <message>
        <source>l/s</source>
        <translation>л/с</translation>
    </message>
    <message>
        <source>litre per second</source>
        <translation>литр в секунду</translation>
    </message>
    <message>
        <source>litres per second</source>
        <translation>литров в секунду</translation>
    </message>
    <message>
        <source>l/min</source>
        <translation>л/мин</translation>
    </message>
    <message>
        <source>litre per minute</source>
        <translation>литр в минуту</translation>
    </message>
    <message>
        <source>litres per minute</source>
        <translation>литров в минуту</translation>
    </message>
    <message>
        <source>l/h</source>
        <translation>л/ч</translation>
    </message>
    <message>
        <source>litre per hour</source>
        <translation>литр в час</translation>
    </message>
    <message>
        <source>litres per hour</source>
        <translation>литров в час</translation>
    </message>
    <message>
        <source>ml/s</source>
        <translation>мл/с</translation>
    </message>
    <message>
        <source>millilitre per second</source>
        <translation>миллилитр в секунду</translation>
    </message>
    <message>
        <source>millilitres per second</source>
        <translation>миллилитров в секунду</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Площадь</translation>
    </message>
    <message>
        <source>m²</source>
        <translation>м²</translation>
    </message>
    <message>
        <source>m^2</source>
        <translation>m^2</translation>
    </message>
    <message>
        <source>square metre</source>
        <translation>квадратный метр</translation>
    </message>
    <message>
        <source>square metres</source>
        <translation>квадратных метров</translation>
    </message>
    <message>
        <source>cm²</source>
        <translation>см²</translation>
    </message>
    <message>
        <source>cm^2</source>
        <translation>cm^2</translation>
    </message>
    <message>
        <source>square centimetre</source>
        <translation>квадратный сантиметр</translation>
    </message>
    <message>
        <source>square centimetres</source>
        <translation>квадратных сантиметров</translation>
    </message>
    <message>
        <source>mm²</source>
        <translation>мм²</translation>
    </message>
    <message>
        <source>mm^2</source>
        <translation>mm^2</translation>
    </message>
    <message>
        <source>square millimetre</source>
        <translation>квадратный миллиметр</translation>
    </message>
    <message>
        <source>square millimetres</source>
        <translation>квадратных миллиметров</translation>
    </message>
    <message>
        <source>″²</source>
        <translation>″²</translation>
    </message>
    <message>
        <source>″^2</source>
        <translation>″^2</translation>
    </message>
    <message>
        <source>square inch</source>
        <translation>квадратный дюйм</translation>
    </message>
    <message>
        <source>square inches</source>
        <translation>квадратных дюймов</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Объём</translation>
    </message>
    <message>
        <source>m³</source>
        <translation>м³</translation>
    </message>
    <message>
        <source>m^3</source>
        <translation>m^3</translation>
    </message>
    <message>
        <source>cubic metre</source>
        <translation>кубический метр</translation>
    </message>
    <message>
        <source>cubic metres</source>
        <translation>кубических метров</translation>
    </message>
    <message>
        <source>cm³</source>
        <translation>см³</translation>
    </message>
    <message>
        <source>cm^3</source>
        <translation>cm^3</translation>
    </message>
    <message>
        <source>cubic centimetre</source>
        <translation>кубический сантиметр</translation>
    </message>
    <message>
        <source>cubic centimetres</source>
        <translation>кубических сантиметров</translation>
    </message>
    <message>
        <source>mm³</source>
        <translation>мм³</translation>
    </message>
    <message>
        <source>mm^3</source>
        <translation>mm^3</translation>
    </message>
    <message>
        <source>cubic millimetre</source>
        <translation>кубический миллиметр</translation>
    </message>
    <message>
        <source>cubic millimetres</source>
        <translation>кубических миллиметров</translation>
    </message>
    <message>
        <source>l</source>
        <translation>л</translation>
    </message>
    <message>
        <source>litre</source>
        <translation>литр</translation>
    </message>
    <message>
        <source>litres</source>
        <translation>литров</translation>
    </message>
    <message>
        <source>ml</source>
        <translation>мл</translation>
    </message>
    <message>
        <source>millilitre</source>
        <translation>миллилитр</translation>
    </message>
    <message>
        <source>millilitres</source>
        <translation>миллилитров</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>g/m³</source>
        <translation>г/м³</translation>
    </message>
    <message>
        <source>g/m^3</source>
        <translation>g/m^3</translation>
    </message>
    <message>
        <source>gram per cubic metre</source>
        <translation>грамм на кубический метр</translation>
    </message>
    <message>
        <source>grams per cubic metre</source>
        <translation>граммов на кубический метр</translation>
    </message>
    <message>
        <source>kg/m³</source>
        <translation>кг/м³</translation>
    </message>
    <message>
        <source>kg/m^3</source>
        <translation>kg/m^3</translation>
    </message>
    <message>
        <source>kilogram per cubic metre</source>
        <translation>килограмм на кубический метр</translation>
    </message>
    <message>
        <source>kilograms per cubic metre</source>
        <translation>килограммов на кубический метр</translation>
    </message>
    <message>
        <source>g/cm³</source>
        <translation>г/см³</translation>
    </message>
    <message>
        <source>g/cm^3</source>
        <translation>g/cm^3</translation>
    </message>
    <message>
        <source>gram per cubic centimetre</source>
        <translation>грамм на кубический сантиметр</translation>
    </message>
    <message>
        <source>grams per cubic centimetre</source>
        <translation>граммов на кубический сантиметр</translation>
    </message>
    <message>
        <source>mg/cm³</source>
        <translation>мг/см³</translation>
    </message>
    <message>
        <source>mg/cm^3</source>
        <translation>mg/cm^3</translation>
    </message>
    <message>
        <source>milligram per cubic centimetre</source>
        <translation>миллиграмм на кубический сантиметр</translation>
    </message>
    <message>
        <source>milligrams per cubic centimetre</source>
        <translation>миллиграммов на кубический сантиметр</translation>
    </message>
    <message>
        <source>g/l</source>
        <translation>г/л</translation>
    </message>
    <message>
        <source>gram per litre</source>
        <translation>грамм на литр</translation>
    </message>
    <message>
        <source>grams per litre</source>
        <translation>граммов на литр</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>degree</source>
        <translation>градус</translation>
    </message>
    <message>
        <source>degrees</source>
        <translation>градусов</translation>
    </message>
    <message>
        <source>rad</source>
        <translation>рад</translation>
    </message>
    <message>
        <source>radian</source>
        <translation>радиан</translation>
    </message>
    <message>
        <source>radians</source>
        <translation>радиан</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Относительные</translation>
    </message>
    <message>
        <source>ratio</source>
        <translation>отношение</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>процент</translation>
    </message>
    <message>
        <source>percents</source>
        <translation>процентов</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>decibel</source>
        <translation>децибел</translation>
    </message>
    <message>
        <source>decibels</source>
        <translation>децибел</translation>
    </message>
    <message>
        <source>Relative Deformation</source>
        <translation>Относительная деформация</translation>
    </message>
    <message>
        <source>m/m</source>
        <translation>м/м</translation>
    </message>
    <message>
        <source>metre per metre</source>
        <translation>метр на метр</translation>
    </message>
    <message>
        <source>metres per metre</source>
        <translation>метров на метр</translation>
    </message>
    <message>
        <source>mm/m</source>
        <translation>мм/м</translation>
    </message>
    <message>
        <source>millimetre per metre</source>
        <translation>миллиметр на метр</translation>
    </message>
    <message>
        <source>millimetres per metre</source>
        <translation>миллиметров на метр</translation>
    </message>
    <message>
        <source>µm/m</source>
        <translation>мкм/м</translation>
    </message>
    <message>
        <source>um/m</source>
        <translation>um/m</translation>
    </message>
    <message>
        <source>micrometre per metre</source>
        <translation>микрометр на метр</translation>
    </message>
    <message>
        <source>micrometres per metre</source>
        <translation>микрометров на метр</translation>
    </message>
    <message>
        <source>Discrete</source>
        <translation>Дискретные</translation>
    </message>
    <message>
        <source>logical level</source>
        <translation>логический уровень</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Цифровые</translation>
    </message>
    <message>
        <source>digital code</source>
        <translation>цифровой код</translation>
    </message>
    <message>
        <source>digital codes</source>
        <translation>цифровых кодов</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>bit</source>
        <translation>бит</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>бит</translation>
    </message>
    <message>
        <source>B</source>
        <translation>Б</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>байт</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>байт</translation>
    </message>
    <message>
        <source>Information Speed</source>
        <translation>Скорость передачи информации</translation>
    </message>
    <message>
        <source>bit/s</source>
        <translation>бит/с</translation>
    </message>
    <message>
        <source>bit per second</source>
        <translation>бит в секунду</translation>
    </message>
    <message>
        <source>bits per second</source>
        <translation>бит в секунду</translation>
    </message>
    <message>
        <source>B/s</source>
        <translation>Б/с</translation>
    </message>
    <message>
        <source>byte per second</source>
        <translation>байт в секунду</translation>
    </message>
    <message>
        <source>bytes per second</source>
        <translation>байт в секунду</translation>
    </message>
    <message>
        <source>words/s</source>
        <translation>слов/с</translation>
    </message>
    <message>
        <source>word per second</source>
        <translation>слово в секунду</translation>
    </message>
    <message>
        <source>words per second</source>
        <translation>слов в секунду</translation>
    </message>
    <message>
        <source>B/h</source>
        <translation>Б/ч</translation>
    </message>
    <message>
        <source>byte per hour</source>
        <translation>байт в час</translation>
    </message>
    <message>
        <source>bytes per hour</source>
        <translation>байт в час</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Специальные</translation>
    </message>
    <message>
        <source>Unitless</source>
        <translation>Безразмерная</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестная</translation>
    </message>
</context>
<context>
    <name>Acq::z780</name>
    <message>
        <source>Load blackfin firmware</source>
        <translation>Загрузка прошивки Blackfin</translation>
    </message>
    <message>
        <source>Setup FPGA mode</source>
        <translation>Установка режима ПЛИС</translation>
    </message>
    <message>
        <source>Streams disable</source>
        <translation>Запрет потоков</translation>
    </message>
    <message>
        <source>Setup channel %1 parameters</source>
        <translation>Установка параметров канала %1</translation>
    </message>
    <message>
        <source>Setup channels count</source>
        <translation>Установка количества каналов</translation>
    </message>
    <message>
        <source>Setup sync mode</source>
        <translation>Установка режима синхронизации</translation>
    </message>
    <message>
        <source>Setup sync start mode</source>
        <translation>Установка режима синхронного запуска</translation>
    </message>
    <message>
        <source>Setup reference frequency</source>
        <translation>Установка опорной частоты</translation>
    </message>
    <message>
        <source>Setup external reference frequency value</source>
        <translation>Установка значения внешней опорной частоты</translation>
    </message>
    <message>
        <source>Setup adc frequency</source>
        <translation>Установка частоты АЦП</translation>
    </message>
    <message>
        <source>Setup din frequency</source>
        <translation>Установка частоты цифрового ввода</translation>
    </message>
    <message>
        <source>Setup pullup resistors</source>
        <translation>Установка подтягивающих резисторов</translation>
    </message>
    <message>
        <source>Setup output frequency</source>
        <translation>Установка частоты вывода</translation>
    </message>
    <message>
        <source>Configure device</source>
        <translation>Настройка устройства</translation>
    </message>
    <message>
        <source>Data send error</source>
        <translation>Ошибка передачи данных</translation>
    </message>
    <message>
        <source>Prepare data error</source>
        <translation>Ошибка подготовки данных</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Net Name</source>
        <translation>Сетевое имя</translation>
    </message>
    <message>
        <source>Operation failed</source>
        <translation>Ошибка выполнения операции</translation>
    </message>
    <message>
        <source>Function is not supported by the device</source>
        <translation>Функция не поддерживается устройством</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>Неверный параметр</translation>
    </message>
    <message>
        <source>Device is not opened</source>
        <translation>Устройство не открыто</translation>
    </message>
    <message>
        <source>Device is not found</source>
        <translation>Устройство не найдено</translation>
    </message>
    <message>
        <source>Device is already opened</source>
        <translation>Устройство уже открыто</translation>
    </message>
    <message>
        <source>Wait time-out exceeded</source>
        <translation>Превышено время ожидания</translation>
    </message>
    <message>
        <source>Operation is not allowed while streams are running</source>
        <translation>Операция недопустима при запущенных потоках</translation>
    </message>
    <message>
        <source>Cycle size exceeds the device memory</source>
        <translation>Размер цикла превышает память устройства</translation>
    </message>
    <message>
        <source>Connection to the device is lost</source>
        <translation>Связь с устройством потеряна</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Firmware loading error</source>
        <translation>Ошибка загрузки прошивки</translation>
    </message>
    <message>
        <source>Invalid data</source>
        <translation>Неверные данные</translation>
    </message>
    <message>
        <source>Pull-up resistors are not supported</source>
        <translation>Подтягивающие резисторы не поддерживаются</translation>
    </message>
    <message>
        <source>Input buffer overflow</source>
        <translation>Переполнение буфера ввода</translation>
    </message>
</context>
<context>
    <name>Acq::z780NetworkBrowser</name>
    <message>
        <source>Cannot start network browse for U780/U240 modules</source>
        <translation>Не удалось запустить поиск модулей U780/U240 в сети</translation>
    </message>
    <message>
        <source>Error occured during wait for new browse event for U780/U240 modules</source>
        <translation>Ошибка при ожидании нового события поиска модулей U780/U240</translation>
    </message>
</context>
<context>
    <name>AnalogSignalMultiPointConnectors</name>
    <message>
        <source>Step</source>
        <translation>Ступенчато</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Линейно</translation>
    </message>
</context>
</TS>
