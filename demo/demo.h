; Demo include file.
PORTB   equ     0x06
