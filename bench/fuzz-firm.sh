# Sourced by bench/fuzz.sh and the replay test of the tools' fuzz targets:
# the files each tool's target is run on, and the small firm they start from.

# The files each tool reads whatever its options, as its fuzz target runs
# it (tools/<tool>/fuzz/fuzz_<tool>.cpp).
declare -A toolFiles=(
    [zelmaker]="vorna/naklout.vrd vorna/towar.vrd vorna/klient.vrd vorna/vorna/Магазин.2"
    [zeltest]="vorna/naklout.vrd vorna/towar.vrd vorna/klient.vrd vorna/firmkl.vrd vorna/oplata.vrd
               vorna/gashprih.vrd vorna/setprn.vrd vorna/cennik.vrd vorna/vorna/Магазин.2 vorna.cnf"
    [zeltune]="vorna/naklout.vrd vorna/towar.vrd vorna/klient.vrd vorna/oplata.vrd vorna/firmkl.vrd
               vorna/gashprih.vrd vorna/vorna/Магазин.2"
    [zelforw]="vorna/vorna/Магазин.2 vorna/dorvik.vrd"
    [zelturn]="vorna/naklout.vrd vorna/towar.vrd vorna/klient.vrd vorna/oplata.vrd vorna/vorna/Основной.1"
    [zelcount]="vorna/vorna/Основной.1 vorna/towar.vrd"
)
tools=(zelmaker zeltest zeltune zelforw zelturn zelcount)

# fuzzFirm GENERATOR DIR: the small firm, with the files the start-up gives
# a firm on its first day.
fuzzFirm() {
    local generate=$1 firm=$2
    "$generate" --out "$firm" --goods 25 --groups 4 --clients 8 --bases 3 --warehouses 2 \
        --lots 40 --journal 60 --end 12-11-2026 >/dev/null || return 1
    local day=$firm/vorna
    printf 'Фирма,3420, 4800\r\n' | iconv -f utf-8 -t cp1251 >"$day/cennik.vrd"
    printf 'ООО Фирма\r\nБанк\r\n123\r\nБИК\r\n456\r\nАдрес\r\n' | iconv -f utf-8 -t cp1251 >"$day/firma.vrd"
    printf '0,00-00-0000,0,00-00-0000,0\r\n' >"$day/gashprih.vrd"
    printf '0,00-00-0000,0,00-00-0000,0\r\n' >"$day/gashrash.vrd"
    printf '10,0,0,65,1,Courier New Cyr\r\n%.0s' 1 2 3 4 5 6 >"$day/setprn.vrd"
    printf ' 5\r\n' >"$day/dorvik.vrd"
}
