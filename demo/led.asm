;******************************************************
;  led.asm  RB0 の LED を点滅させる（PIC16F84A、4MHz）
;  デモ用: 間違いを三つ入れてあります（エラー、警告、メッセージ）
;******************************************************
        list    p=16f84a
        #include <p16f84a.inc>
        #include "led.inc"

        __config _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

        cblock  0x0c
        count1
        count2
        endc

        org     0x000
start
        bsf     STATUS,RP0              ; バンク 1
        bcf     TRISB ^ 0x80,LED_BIT    ; RB0 を出力に
        bcf     STATUS,RP0              ; バンク 0

loop
        bsf     LED_PORT,LED_BIT        ; 点灯
        call    wait
        bcf     LED_PORT,LED_BIT        ; 消灯
        call    wiat                    ; ラベルの打ち間違い（エラー）
        goto    loop

; 約 0.2 秒待つ
wait
movlw   WAIT_COUNT                      ; 1 桁目の命令（警告）
        movwf   count1
wait1
        clrf    count2
wait2
        decfsz  count2,f
        goto    wait2
        decfsz  count1                  ; 行き先の省略（メッセージ）
        goto    wait1
        return

        end
